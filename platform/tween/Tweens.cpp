#include "tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace tween {

namespace {

using engine::Transform;

template <class T>
Tweener On(Transform& t, engine::Callback<T()> get, engine::Callback<void(const T&)> set, T to, float duration) {
    return detail::MakeTo<T>(std::move(get), std::move(set), to, duration, &t, &t.gameObject());
}

glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

} // namespace

Tweener Move(Transform& t, glm::vec3 to, float duration) {
    return On<glm::vec3>(
        t, [&t] { return t.position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, to, duration);
}

Tweener MoveX(Transform& t, float to, float duration) {
    return On<float>(
        t, [&t] { return t.position().x; },
        [&t](const float& v) {
            auto p = t.position();
            p.x = v;
            t.SetPosition(p);
        },
        to, duration);
}

Tweener MoveY(Transform& t, float to, float duration) {
    return On<float>(
        t, [&t] { return t.position().y; },
        [&t](const float& v) {
            auto p = t.position();
            p.y = v;
            t.SetPosition(p);
        },
        to, duration);
}

Tweener MoveZ(Transform& t, float to, float duration) {
    return On<float>(
        t, [&t] { return t.position().z; },
        [&t](const float& v) {
            auto p = t.position();
            p.z = v;
            t.SetPosition(p);
        },
        to, duration);
}

Tweener LocalMove(Transform& t, glm::vec3 to, float duration) {
    return On<glm::vec3>(
        t, [&t] { return t.localPosition(); }, [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, to,
        duration);
}

namespace {
Tweener LocalMoveAxis(Transform& t, int axis, float to, float duration) {
    return On<float>(
        t, [&t, axis] { return t.localPosition()[axis]; },
        [&t, axis](const float& v) {
            glm::vec3 p = t.localPosition();
            p[axis] = v;
            t.SetLocalPosition(p);
        },
        to, duration);
}
} // namespace

Tweener LocalMoveX(Transform& t, float to, float duration) {
    return LocalMoveAxis(t, 0, to, duration);
}
Tweener LocalMoveY(Transform& t, float to, float duration) {
    return LocalMoveAxis(t, 1, to, duration);
}
Tweener LocalMoveZ(Transform& t, float to, float duration) {
    return LocalMoveAxis(t, 2, to, duration);
}

Tweener Scale(Transform& t, glm::vec3 to, float duration) {
    return On<glm::vec3>(
        t, [&t] { return t.localScale(); }, [&t](const glm::vec3& v) { t.SetLocalScale(v); }, to, duration);
}

Tweener Scale(Transform& t, float uniform, float duration) {
    return Scale(t, glm::vec3(uniform), duration);
}

float PunchCurve(float t, int vibrato, float elasticity) {
    if (t <= 0.f || t >= 1.f) return 0.f;
    const float swings = static_cast<float>(std::max(1, vibrato));
    float s = std::sin(t * swings * std::numbers::pi_v<float>);
    if (s < 0.f) s *= std::clamp(elasticity, 0.f, 1.f);
    return (1.f - t) * s;
}

Tweener PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    auto start = std::make_shared<glm::vec3>(1.f);
    auto tw = On<float>(
        t,
        [&t, start] {
            *start = t.localScale();
            return 0.f;
        },
        [&t, start, punch, vibrato, elasticity](const float& p) {
            t.SetLocalScale(*start + punch * PunchCurve(p, vibrato, elasticity));
        },
        1.f, duration);
    return tw.SetEase(Ease::Linear);
}

Tweener RotateQuaternion(Transform& t, glm::quat to, float duration) {
    return On<glm::quat>(
        t, [&t] { return t.rotation(); }, [&t](const glm::quat& q) { t.SetRotation(q); }, to, duration);
}

Tweener Rotate(Transform& t, glm::vec3 eulerDegrees, float duration) {
    return RotateQuaternion(t, engine::EulerToQuat(eulerDegrees), duration);
}

Tweener LocalRotate(Transform& t, glm::vec3 eulerDegrees, float duration) {
    return On<glm::quat>(
        t, [&t] { return t.localRotation(); }, [&t](const glm::quat& q) { t.SetLocalRotation(q); },
        engine::EulerToQuat(eulerDegrees), duration);
}

namespace {
// LookAt's turn: its end rotation is known only when it begins, from where the object is then.
struct Turn {
    glm::vec3 point, up;
    glm::quat from{1.f, 0.f, 0.f, 0.f}, end{1.f, 0.f, 0.f, 0.f};

    void Begin(Transform& t) {
        from = t.rotation();
        const glm::vec3 d = point - t.position();
        end = glm::dot(d, d) > 1e-12f ? engine::LookRotation(glm::normalize(d), up) : from;
    }
    void Apply(Transform& t, float eased) const { t.SetRotation(glm::slerp(from, end, eased)); }
};

// The ends live in the tween itself.
class LookAtCore final : public detail::TweenerCore {
public:
    LookAtCore(Transform& t, glm::vec3 point, glm::vec3 up) : target(&t), turn{point, up} {}

protected:
    void OnFirstStart() override {
        if (target) turn.Begin(*target);
    }
    bool CanApply() const override { return target != nullptr; }
    bool ApplyValue(float eased, int) override {
        if (!target) return false;
        turn.Apply(*target, eased);
        return true;
    }
    void OnKilled() override { target = nullptr; }

private:
    Transform* target;
    Turn turn;
};
} // namespace

Tweener LookAt(Transform& t, glm::vec3 worldPoint, float duration, glm::vec3 up) {
    auto core = detail::MakeCore<LookAtCore>(t, worldPoint, up);
    core->duration = duration > 0.f ? duration : 0.f;
    core->targetKey = &t;
    core->lifetime.Reset(&t.gameObject());
    core->hasLifetime = true;
    TweenManager::Current().Add(core);
    return Tweener(core);
}

Tweener Path(Transform& t, std::vector<glm::vec3> waypoints, float duration, int resolution) {
    struct Curve {
        std::vector<glm::vec3> samples;
        std::vector<float> lengths; // running length at each sample
    };
    auto curve = std::make_shared<Curve>();
    const int steps = std::max(1, resolution);
    return On<float>(
        t,
        [&t, curve, waypoints, steps] {
            std::vector<glm::vec3> p{t.position()};
            p.insert(p.end(), waypoints.begin(), waypoints.end());
            curve->samples.assign(1, p.front());
            curve->lengths.assign(1, 0.f);
            for (std::size_t i = 0; i + 1 < p.size(); ++i) {
                const glm::vec3& p0 = p[i == 0 ? 0 : i - 1];
                const glm::vec3& p3 = p[std::min(i + 2, p.size() - 1)];
                for (int k = 1; k <= steps; ++k) {
                    const glm::vec3 q = CatmullRom(p0, p[i], p[i + 1], p3, static_cast<float>(k) / steps);
                    curve->lengths.push_back(curve->lengths.back() + glm::length(q - curve->samples.back()));
                    curve->samples.push_back(q);
                }
            }
            return 0.f;
        },
        [&t, curve](const float& progress) {
            const auto& s = curve->samples;
            const auto& len = curve->lengths;
            if (s.size() < 2 || len.back() <= 0.f) return;
            const float d = std::clamp(progress, 0.f, 1.f) * len.back();
            const auto it = std::lower_bound(len.begin(), len.end(), d);
            const std::size_t i =
                std::clamp<std::size_t>(static_cast<std::size_t>(it - len.begin()), 1, s.size() - 1);
            const float span = len[i] - len[i - 1];
            const float f = span > 0.f ? (d - len[i - 1]) / span : 1.f;
            t.SetPosition(glm::mix(s[i - 1], s[i], f));
        },
        1.f, duration);
}

namespace {
// The members' moves of LocalMoves. Each member takes the steps its own three tweens would: the shared
// clock is the sum of the same steps, and a member's progress is worked out from it as each of them
// works out its own, so the group changes the work, never the values.
class LocalMovesCore final : public detail::Core {
public:
    struct Member {
        Transform* target;
        engine::Handle<engine::GameObject> life;
        glm::vec3 start{0.f};
        glm::vec3 end;
        float duration;
        bool through = false; // at its end (or its object gone): written no more
    };

    LocalMovesCore(Ease x, Ease y, Ease z) : eases{x, y, z} {
        // An axis eased as an earlier one takes that one's value: the same curve at the same progress.
        for (int axis = 1; axis < 3; ++axis)
            for (int earlier = 0; earlier < axis; ++earlier)
                if (eases[earlier] == eases[axis] && easedAs[axis] == axis) easedAs[axis] = earlier;
    }

    void Add(Transform& t, glm::vec3 to, float time) {
        if (started) return;
        members.push_back(Member{&t, engine::Handle<engine::GameObject>(&t.gameObject()), glm::vec3(0.f), to,
                                 time > 0.f ? time : 0.f});
        duration = std::max(duration, members.back().duration);
    }
    void Reserve(std::size_t n) { members.reserve(n); }

protected:
    void OnFirstStart() override {
        for (auto& m : members)
            if (m.life.Get()) m.start = m.target->localPosition();
    }
    void ApplyLoop(float previous, float local, int, bool) override {
        const bool back = previous > local;
        for (auto& m : members) {
            if (back && local < m.duration && m.life.Get()) m.through = false;
            if (m.through) continue;
            if (!m.life.Get()) {
                m.through = true;
                continue;
            }
            // What one tween of the member does at `local`: inside its time, the part done; else its end.
            const bool inside = m.duration > 0.f && local < m.duration;
            const float p = inside ? local / m.duration : 1.f;
            float eased[3];
            for (int axis = 0; axis < 3; ++axis)
                eased[axis] = easedAs[axis] < axis ? eased[easedAs[axis]]
                                                   : Evaluate(eases[axis], p, kDefaultOvershoot, 0.f);
            glm::vec3 v = m.target->localPosition();
            for (int axis = 0; axis < 3; ++axis)
                v[axis] = detail::Lerp(m.start[axis], m.end[axis], eased[axis], 0);
            m.target->SetLocalPosition(v);
            if (!inside) m.through = true;
        }
    }
    void OnKilled() override { members.clear(); }

private:
    Ease eases[3];
    int easedAs[3] = {0, 1, 2}; // the first axis with the same ease
    engine::small_blocks::Vector<Member> members;
};
} // namespace

LocalMoves LocalMoves::Create(Ease x, Ease y, Ease z, std::size_t expectedMembers) {
    auto core = detail::MakeCore<LocalMovesCore>(x, y, z);
    core->Reserve(expectedMembers);
    TweenManager::Current().Add(core);
    return LocalMoves(core);
}

LocalMoves& LocalMoves::Add(Transform& t, glm::vec3 to, float duration) {
    if (IsActive()) static_cast<LocalMovesCore*>(core.get())->Add(t, to, duration);
    return *this;
}

namespace {
// The time line of MoveAndLook. Its walks are SequenceCore's, item for item, over items that are its own
// call-backs and its legs; a leg steps, seeks and rewinds as Core does for a tweener placed on a time
// line with its settings as made (no delay, one loop, no call-backs, its target's life as its link), so
// every write, every silent stop and every call-back falls where the sequence's would.
class MoveAndLookCore final : public detail::Core {
public:
    explicit MoveAndLookCore(Transform& t) : target(&t), life(&t.gameObject()) {}
    // A line of colour changes: its legs write `c`, and stop once `owner` is destroyed or pooled.
    MoveAndLookCore(engine::Trackable& owner, glm::vec4& c) : target(nullptr), color(&c), life(&owner) {}

    void AppendInterval(float seconds) {
        if (!started) duration += std::max(0.f, seconds);
    }
    void AppendCallback(engine::Callback<void()> fn) {
        if (!started) items.push_back(Item{duration, kCallback, std::move(fn)});
    }
    void InsertCallback(float at, engine::Callback<void()> fn) {
        if (started) return;
        at = std::max(0.f, at);
        items.push_back(Item{at, kCallback, std::move(fn)});
        duration = std::max(duration, at);
    }
    void AppendMoveAndLook(glm::vec3 to, float moveSeconds, glm::vec3 lookPoint, float lookSeconds, Ease e) {
        if (started || placed || !target || legCount + 2 > kMaxLegs) {
            engine::Log::Warning(
                "MoveAndLook -> AppendMoveAndLook -> already placed, running, or not on a transform; ignored");
            return;
        }
        placed = true;
        turn.point = lookPoint;
        turn.up = {0.f, 1.f, 0.f};
        const float at = duration;
        Place(at, LegKind::Move, moveSeconds, e, glm::vec4(to, 0.f));
        Place(at, LegKind::Look, lookSeconds, e, glm::vec4(0.f));
    }
    void AppendMoveY(float to, float seconds, Ease e) {
        if (started || !target || legCount + 1 > kMaxLegs) {
            engine::Log::Warning("MoveAndLook -> AppendMoveY -> running, not on a transform, or no room for "
                                 "another move; ignored");
            return;
        }
        Place(duration, LegKind::MoveY, seconds, e, glm::vec4(0.f, to, 0.f, 0.f));
    }
    void AppendColor(glm::vec4 to, float seconds, Ease e) {
        if (started || !color || legCount + 1 > kMaxLegs) {
            engine::Log::Warning("MoveAndLook -> AppendColor -> running, not on a colour, or no room for "
                                 "another change; ignored");
            return;
        }
        Place(duration, LegKind::Color, seconds, e, to);
    }

protected:
    void OnFirstStart() override { detail::SortByStart(items); }
    void ApplyLoop(float previous, float local, int loopIndex, bool callbacks) override {
        detail::StepTimeLine(
            previous, local, duration, Reversed(loopIndex),
            [&](float from, float to) { Forward(from, to, callbacks); },
            [&](float from, float to) { Backward(from, to); });
    }
    void OnLoopBegin(int) override {
        ForgetDone();
        if (loopType == LoopType::Yoyo) return;
        for (std::size_t i = items.size(); i-- > 0;)
            if (items[i].leg != kCallback) Rewind(items[i].leg);
    }
    void OnKilled() override {
        for (int i = 0; i < legCount; ++i)
            legs[i].active = false;
        if (walking == 0) items.clear();
    }

private:
    static constexpr std::uint8_t kCallback = 0xff; // an item's `leg` when it is a call-back
    static constexpr int kMaxLegs = 3;
    struct Item {
        float start = 0.f;
        std::uint8_t leg = kCallback;
        engine::Callback<void()> callback;
    };
    enum class LegKind : std::uint8_t { Move, Look, MoveY, Color };
    struct Leg {
        LegKind kind = LegKind::Move;
        Ease ease = Ease::Unset;
        float duration = 0.f;
        float position = 0.f;
        float loopPosition = -1.f;
        int completedLoops = 0;
        bool active = true;
        bool started = false;
        bool complete = false;
        std::uint64_t liveSeen = ~std::uint64_t{0};
        glm::vec4 from{0.f}, to{0.f}; // a move's ends (a MoveY's in y), a colour's

        // Core::FullDuration with no delay and one loop (0 + duration * 1, which is the duration itself:
        // a leg's is never a NaN or a -0).
        float Full() const { return duration; }
    };

    void Place(float at, LegKind kind, float seconds, Ease e, glm::vec4 to) {
        Leg& g = legs[legCount];
        g.kind = kind;
        g.ease = e;
        g.duration = seconds > 0.f ? seconds : 0.f;
        g.to = to;
        items.push_back(Item{at, static_cast<std::uint8_t>(legCount), nullptr});
        ++legCount;
        duration = std::max(duration, at + g.Full());
    }
    void ForgetDone() {
        done = 0;
        through = 0;
        idleUntil = -std::numeric_limits<float>::infinity();
        ForgetWake();
    }
    // Core::TargetGone, then Kill(true) when gone: false once the leg must stop.
    bool StillOn(Leg& g) {
        if (!g.active) return false;
        if (g.liveSeen == engine::Lifetime::changes) return true;
        if (!life) {
            g.active = false;
            return false;
        }
        g.liveSeen = engine::Lifetime::changes;
        return true;
    }
    void Begin(Leg& g) {
        switch (g.kind) {
        case LegKind::Move:
            g.from = glm::vec4(target->position(), 0.f);
            break;
        case LegKind::Look:
            turn.Begin(*target);
            break;
        case LegKind::MoveY:
            g.from.y = target->position().y;
            break;
        case LegKind::Color:
            g.from = *color;
            break;
        }
    }
    // TweenerCore::ApplyLoop of the leg at loop-local time `local`.
    void Apply(const Leg& g, float local) {
        const float p = g.duration > 0.f ? local / g.duration : 1.f;
        const float eased = Evaluate(g.ease, p, kDefaultOvershoot, 0.f);
        switch (g.kind) {
        case LegKind::Move:
            target->SetPosition(detail::Lerp(glm::vec3(g.from), glm::vec3(g.to), eased, 0));
            break;
        case LegKind::Look:
            turn.Apply(*target, eased);
            break;
        case LegKind::MoveY: {
            glm::vec3 v = target->position();
            v.y = detail::Lerp(g.from.y, g.to.y, eased, 0);
            target->SetPosition(v);
            break;
        }
        case LegKind::Color:
            *color = detail::Lerp(g.from, g.to, eased, 0);
            break;
        }
    }
    // Core::Advance of the leg.
    void Advance(Leg& g, float to) {
        if (!StillOn(g)) return;
        g.position = to;
        if (g.complete || to < 0.f) return;
        if (!g.started) {
            g.started = true;
            Begin(g);
            if (!StillOn(g)) return;
        }
        // Core's loop over loops, for the leg's one loop: within it, or at its end and so complete.
        const float local = to - g.duration * static_cast<float>(g.completedLoops);
        if (g.duration > 0.f && local < g.duration) {
            Apply(g, local);
            g.loopPosition = local;
            StillOn(g);
            return;
        }
        Apply(g, g.duration);
        if (!g.active) return;
        ++g.completedLoops;
        g.loopPosition = -1.f;
        // (Core looks at the target's life twice more here; with nothing in between, the first tells.)
        if (StillOn(g)) g.complete = true;
    }
    // Core::Seek of the leg.
    void Seek(Leg& g, float to) {
        if (!g.active) return;
        if (!g.started) {
            if (to < 0.f) {
                g.position = to;
                return;
            }
            g.started = true;
            Begin(g);
        }
        const float t = std::max(0.f, to);
        int loop = 0;
        float local = 0.f;
        if (g.duration > 0.f) {
            loop = static_cast<int>(std::floor(t / g.duration));
            local = t - g.duration * static_cast<float>(loop);
            if (loop >= 1) {
                loop = 0;
                local = g.duration;
            }
        }
        Apply(g, local);
        g.position = to;
        g.completedLoops = loop;
        g.loopPosition = local;
        g.complete = to >= g.Full();
    }
    // Core::Rewind of the leg.
    void Rewind(int leg) {
        Leg& g = legs[leg];
        if (!g.active) return;
        if (g.started) Apply(g, 0.f);
        g.position = 0.f;
        g.completedLoops = 0;
        g.loopPosition = -1.f;
        g.complete = false;
    }

    // SequenceCore::Forward.
    bool Forward(float previous, float to, bool callbacks) {
        // The marks of items through hold for the walk that made them and the ones after it: a walk begun
        // from a call-back (a line completed from its own call-back) goes over the time the outer walk is
        // going over, where an item passed may come due again, and when it hands back the outer walk's
        // marks may no longer say what was visited. Both start with none.
        struct Walk {
            MoveAndLookCore& line;
            explicit Walk(MoveAndLookCore& l) : line(l) {
                if (line.walking++ > 0) line.through = 0;
            }
            ~Walk() {
                if (--line.walking > 0) line.through = 0;
                if (line.walking == 0 && !line.active) line.items.clear();
            }
        } walk(*this);
        if (previous < 0.f) {
            done = 0;
            through = 0;
        }
        idleUntil = -std::numeric_limits<float>::infinity();
        // The time line is fixed once it runs, and a kill waits for the walk: the items stay put.
        const std::size_t count = items.size();
        for (std::size_t i = done; i < count; ++i) {
            // Through behind an item still running (a turn done while the move goes on, a call-back
            // passed): a visit would do nothing, as every later step forwards within the loop.
            if (i < kMarked && (through >> i & 1)) {
                if (i == done) ++done;
                continue;
            }
            const Item& item = items[i];
            if (item.start > to) break;
            if (item.leg != kCallback) {
                Leg& g = legs[item.leg];
                if (g.active) {
                    const float legTime = std::min(to - item.start, g.Full());
                    if (!g.started || legTime > g.position) {
                        if (callbacks)
                            Advance(g, legTime);
                        else
                            Seek(g, legTime);
                    }
                }
                if (!g.active || (g.started && g.position >= g.Full())) Through(i);
            } else {
                Through(i);
                if (callbacks && item.start > previous && !FireFixed(item.callback)) return false;
            }
            if (!active) return false;
        }
        if (callbacks)
            idleUntil = done < items.size() ? items[done].start : std::numeric_limits<float>::infinity();
        return true;
    }
    // Marks item `i` through for the rest of the loop; the walk starts after the leading ones.
    void Through(std::size_t i) {
        if (i == done) ++done;
        if (i < kMarked) through |= std::uint64_t{1} << i;
    }
    // SequenceCore::Backward.
    void Backward(float previous, float to) {
        ForgetDone();
        for (std::size_t i = items.size(); i-- > 0;) {
            const Item& item = items[i];
            if (item.leg == kCallback) continue;
            Leg& g = legs[item.leg];
            if (!g.active || !g.started || item.start > previous) continue;
            Seek(g, std::max(0.f, to - item.start));
        }
    }

    Transform* target;          // null on a line of colours
    glm::vec4* color = nullptr; // a line of colours' value
    engine::Handle<engine::Trackable> life; // the legs' link: the transform's object, or the colour's owner
    engine::small_blocks::Vector<Item> items;
    Leg legs[kMaxLegs];
    int legCount = 0;
    Turn turn{{0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}};
    bool placed = false;
    std::size_t done = 0;
    // Items at or after `done` that are through as well, one bit an item (the first 64); every way back
    // in time clears them with `done`.
    static constexpr std::size_t kMarked = 64;
    std::uint64_t through = 0;
    int walking = 0;
};
} // namespace

MoveAndLook MoveAndLook::Create(Transform& t) {
    auto core = detail::MakeCore<MoveAndLookCore>(t);
    TweenManager::Current().Add(core);
    return MoveAndLook(core);
}

MoveAndLook MoveAndLook::Create(engine::Trackable& owner, glm::vec4& color) {
    auto core = detail::MakeCore<MoveAndLookCore>(owner, color);
    TweenManager::Current().Add(core);
    return MoveAndLook(core);
}

namespace {
MoveAndLookCore* LineOf(const std::shared_ptr<detail::Core>& core, bool active) {
    return active ? static_cast<MoveAndLookCore*>(core.get()) : nullptr;
}
} // namespace

MoveAndLook& MoveAndLook::AppendInterval(float seconds) {
    if (auto* line = LineOf(core, IsActive())) line->AppendInterval(seconds);
    return *this;
}
MoveAndLook& MoveAndLook::AppendCallback(engine::Callback<void()> fn) {
    if (auto* line = LineOf(core, IsActive())) line->AppendCallback(std::move(fn));
    return *this;
}
MoveAndLook& MoveAndLook::InsertCallback(float atSeconds, engine::Callback<void()> fn) {
    if (auto* line = LineOf(core, IsActive())) line->InsertCallback(atSeconds, std::move(fn));
    return *this;
}
MoveAndLook& MoveAndLook::AppendMoveAndLook(glm::vec3 to, float moveSeconds, glm::vec3 lookPoint,
                                            float lookSeconds, Ease ease) {
    if (auto* line = LineOf(core, IsActive()))
        line->AppendMoveAndLook(to, moveSeconds, lookPoint, lookSeconds, ease);
    return *this;
}

MoveAndLook& MoveAndLook::AppendMoveY(float to, float seconds, Ease ease) {
    if (auto* line = LineOf(core, IsActive())) line->AppendMoveY(to, seconds, ease);
    return *this;
}

MoveAndLook& MoveAndLook::AppendColor(glm::vec4 to, float seconds, Ease ease) {
    if (auto* line = LineOf(core, IsActive())) line->AppendColor(to, seconds, ease);
    return *this;
}

Tween DelayedCall(float delay, engine::Callback<void()> fn, bool ignoreTimeScale) {
    auto s = Sequence::Create();
    s.AppendInterval(delay).AppendCallback(std::move(fn)).SetUpdate(ignoreTimeScale);
    return s;
}

std::size_t Kill(const void* target, bool complete) {
    return TweenManager::Current().Kill(target, complete);
}
std::size_t KillById(std::string_view id, bool complete) {
    return TweenManager::Current().KillById(id, complete);
}
std::size_t Complete(const void* target) {
    return TweenManager::Current().Complete(target);
}
bool IsTweening(const void* target) {
    return TweenManager::Current().IsTweening(target);
}

} // namespace tween
