// Making tweens: a generic value tween, the transform tweens (move, scale, punch, rotate, look-at,
// path), delayed calls, and killing by target or id. Every tween plays at once, on game time unless
// told `SetUpdate(true)`, with the default ease unless given one.
#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Transform.h"
#include "tween/Tween.h"
#include "tween/TweenManager.h"

namespace tween {

namespace detail {
template <class T> T Lerp(const T& a, const T& b, float t, int loopsDone) {
    if constexpr (std::is_same_v<T, glm::quat>) {
        (void)loopsDone;
        return glm::slerp(a, b, t);
    } else {
        return a + (b - a) * (t + static_cast<float>(loopsDone));
    }
}

// A tweener that reads its start with `getter` and writes through `setter`; `key` is what Kill(target)
// matches and `life`, when given, the object whose destruction kills the tween silently.
// One value's tween: the getter, setter and both ends live in the tween itself (one allocation a tween).
template <class T> class ValueTweenerCore final : public TweenerCore {
public:
    ValueTweenerCore(engine::Callback<T()> g, engine::Callback<void(const T&)> s, T e)
        : getter(std::move(g)), setter(std::move(s)), end(e) {}

protected:
    void OnFirstStart() override {
        if (!getter) return;
        start = getter();
        if (relative) {
            if constexpr (std::is_same_v<T, glm::quat>)
                end = start * end;
            else
                end = start + end;
        }
    }
    bool CanApply() const override { return static_cast<bool>(setter); }
    bool ApplyValue(float eased, int loopsDone) override {
        if (!setter) return false;
        setter(Lerp(start, end, eased, loopsDone));
        return true;
    }
    void OnKilled() override {
        getter = nullptr;
        setter = nullptr;
    }

private:
    engine::Callback<T()> getter;
    engine::Callback<void(const T&)> setter;
    T start{};
    T end{};
};

template <class T>
Tweener MakeTo(engine::Callback<T()> getter, engine::Callback<void(const T&)> setter, T end, float duration,
               const void* key, engine::Trackable* life) {
    auto core = MakeCore<ValueTweenerCore<T>>(std::move(getter), std::move(setter), end);
    core->duration = duration > 0.f ? duration : 0.f;
    core->targetKey = key;
    if (life) {
        core->lifetime.Reset(life);
        core->hasLifetime = true;
    }
    TweenManager::Current().Add(core);
    return Tweener(core);
}
} // namespace detail

// A value of any interpolable type (float, glm vectors, glm::quat) from `getter()` to `end`.
// Without a link (SetLink) the caller keeps what the setter touches alive.
template <class T>
Tweener To(engine::Callback<T()> getter, engine::Callback<void(const T&)> setter, T end, float duration) {
    return detail::MakeTo<T>(std::move(getter), std::move(setter), end, duration, nullptr, nullptr);
}
// The same, tied to `owner`: the tween dies without calling back once `owner` is destroyed.
template <class T>
Tweener To(engine::Trackable& owner, engine::Callback<T()> getter, engine::Callback<void(const T&)> setter, T end,
           float duration) {
    return detail::MakeTo<T>(std::move(getter), std::move(setter), end, duration, &owner, &owner);
}

// Transform tweens; Kill(&transform) kills them, and destroying the object kills them silently.
Tweener Move(engine::Transform& t, glm::vec3 to, float duration);
Tweener MoveX(engine::Transform& t, float to, float duration);
Tweener MoveY(engine::Transform& t, float to, float duration);
Tweener MoveZ(engine::Transform& t, float to, float duration);
Tweener LocalMove(engine::Transform& t, glm::vec3 to, float duration);
Tweener LocalMoveX(engine::Transform& t, float to, float duration);
Tweener LocalMoveY(engine::Transform& t, float to, float duration);
Tweener LocalMoveZ(engine::Transform& t, float to, float duration);
Tweener Scale(engine::Transform& t, glm::vec3 to, float duration);
Tweener Scale(engine::Transform& t, float uniform, float duration);
// Shakes the scale by up to `punch` and back to where it was: `vibrato` swings, `elasticity` (0..1) how
// far each swing goes past the start the other way.
Tweener PunchScale(engine::Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.f);
Tweener Rotate(engine::Transform& t, glm::vec3 eulerDegrees, float duration);
Tweener RotateQuaternion(engine::Transform& t, glm::quat to, float duration);
Tweener LocalRotate(engine::Transform& t, glm::vec3 eulerDegrees, float duration);
// Turns the object to face `worldPoint` (the shortest way).
Tweener LookAt(engine::Transform& t, glm::vec3 worldPoint, float duration, glm::vec3 up = {0, 1, 0});
// Moves through `waypoints` (from where the object is) on a Catmull-Rom curve at an even speed;
// `resolution` samples per segment measure its length.
Tweener Path(engine::Transform& t, std::vector<glm::vec3> waypoints, float duration, int resolution = 10);

// Local moves of several objects set going together (a pile's coins), on one clock: each member goes
// from where it stands at the group's first step to its own end in its own time, each axis eased by the
// group's ease for it (default overshoot and period). A member gets the very floats that a LocalMoveX,
// LocalMoveY and LocalMoveZ tween of its own would give it, started in the same frame; one whose object
// is destroyed or pooled stops where it is. Kill(&transform) does not reach a member: kill the group.
// Members join before the group's first step. The group plays once, forwards, as the pile's falls do:
// loops, yoyo, relative ends and SetEase are not carried over to its members.
class LocalMoves : public TweenHandle<LocalMoves> {
public:
    LocalMoves() = default;
    static LocalMoves Create(Ease x, Ease y, Ease z, std::size_t expectedMembers = 0);
    LocalMoves& Add(engine::Transform& t, glm::vec3 to, float duration);

private:
    explicit LocalMoves(std::shared_ptr<detail::Core> c) : TweenHandle(std::move(c)) {}
};

// A move joined with a turn, on a time line of call-backs and intervals: what a Sequence built with
// AppendInterval, AppendCallback, InsertCallback and one Append(Move(t, to, moveSeconds).SetEase(ease))
// joined with LookAt(t, lookPoint, lookSeconds).SetEase(ease) does, the same floats and the same
// call-backs in the same order, in one object whose steps walk no child tweens (an enemy's run to where
// it attacks). The move and the turn belong to it alone: nothing outside reaches them (Kill(&transform)
// does not), and they stop silently once the object is destroyed or pooled, as the tweens would.
// Loops, yoyo, time scale, pause, kill and complete act on the whole, as on a sequence.
// It stands as well for a time line of single-axis moves between call-backs (an enemy's fall, rest and
// sinking once dead): each AppendMoveY does what Append(MoveY(t, to, seconds).SetEase(ease)) does there.
// Made on a colour, it stands for a time line of colour tweens (a hit's flash): each AppendColor does what
// Append(To<glm::vec4>(owner, read color, write color, to, seconds).SetEase(ease)) does there.
class MoveAndLook : public TweenHandle<MoveAndLook> {
public:
    MoveAndLook() = default;
    static MoveAndLook Create(engine::Transform& t);
    // A line of colour changes written to `color`, which `owner` keeps alive; they stop once `owner` is
    // destroyed or pooled.
    static MoveAndLook Create(engine::Trackable& owner, glm::vec4& color);

    // Each is ignored once it runs, as on a sequence.
    MoveAndLook& AppendInterval(float seconds);
    MoveAndLook& AppendCallback(engine::Callback<void()> fn);
    MoveAndLook& InsertCallback(float atSeconds, engine::Callback<void()> fn);
    // The move and the turn, both starting where the time line ends now; once only.
    MoveAndLook& AppendMoveAndLook(glm::vec3 to, float moveSeconds, glm::vec3 lookPoint, float lookSeconds,
                                   Ease ease);
    // A move along y alone, starting where the time line ends now; up to three of them.
    MoveAndLook& AppendMoveY(float to, float seconds, Ease ease = Ease::Unset);
    // A change of the colour, starting where the time line ends now; up to three of them.
    MoveAndLook& AppendColor(glm::vec4 to, float seconds, Ease ease = Ease::Unset);

private:
    explicit MoveAndLook(std::shared_ptr<detail::Core> c) : TweenHandle(std::move(c)) {}
};

// Calls `fn` after `delay` seconds; on real time unless `ignoreTimeScale` is false.
Tween DelayedCall(float delay, engine::Callback<void()> fn, bool ignoreTimeScale = true);

// Kill / complete by target (the object a tween was made on) or by id; each returns how many.
std::size_t Kill(const void* target, bool complete = false);
std::size_t KillById(std::string_view id, bool complete = false);
std::size_t Complete(const void* target);
bool IsTweening(const void* target);

// Shape of a punch over linear time 0..1: starts and ends at 0.
float PunchCurve(float t, int vibrato, float elasticity);

} // namespace tween
