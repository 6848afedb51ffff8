#include "spline/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace spline {

PathFollower::~PathFollower() {
    if (front.held != this) return;
    front.held = nullptr;
    front.Touch();
}

void PathFollower::SetPath(SplinePath* value) {
    path.Reset(value);
    hasResult = false;
}

void PathFollower::SetPercent(double value) {
    percent = std::clamp(value, 0.0, 1.0);
    if (percent > 0.0 && percent < 1.0) endRaised = false;
    Place();
}

void PathFollower::Restart(double from) {
    heading = 1;
    endRaised = false;
    percent = std::clamp(from, 0.0, 1.0);
    Place();
}

void PathFollower::Rebuild() {
    Place();
}

void PathFollower::Place() {
    SplinePath* p = path.Get();
    if (!p) {
        hasResult = false;
        return;
    }
    Place(p->World());
}

[[gnu::always_inline]] inline bool PathFollower::Stands(const engine::Transform& t,
                                                        const engine::Transform* parent, float way) const {
    // The same sample, offset and parent pose give the same position and rotation to write; the object
    // holding both already, neither is written.
    if (!placed.made || placed.parent != parent || placed.rotated != applyRotation) return false;
    if (parent && (!placed.parentLife->alive || parent->poseStamp() != placed.parentStamp)) return false;
    if (!engine::SameBits(placed.offset, motionOffset) || !engine::SameBits(placed.local, t.localPosition()))
        return false;
    return !applyRotation ||
           (engine::SameBits(placed.way, way) && engine::SameBits(turn.local, t.localRotation()));
}

[[gnu::always_inline]] inline void PathFollower::Put(engine::Transform& t, const engine::Transform* parent,
                                                     float way) {
    const glm::vec3 at = result.position + result.right * motionOffset.x + result.up * motionOffset.y;
    // The position written as SetPosition writes it; the one already held marks nothing (a NaN is
    // always written, as its readers take it for a change).
    const glm::vec3 local = parent ? parent->InverseTransformPoint(at) : at;
    const bool moves = !engine::SameBits(local, t.localPosition()) || local != local;
    if (moves) t.SetLocalPosition(local);
    if (applyRotation) {
        const glm::vec3 facing = result.forward * way;
        const glm::quat parentRotation = parent ? parent->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
        // Written again when what it is made from changed, or when something else turned the object.
        if (!turn.made || turn.underParent != (parent != nullptr) || !engine::SameBits(turn.facing, facing) ||
            !engine::SameBits(turn.up, result.up) || !engine::SameBits(turn.parentRotation, parentRotation) ||
            !engine::SameBits(turn.local, t.localRotation())) {
            t.SetRotation(engine::LookRotation(facing, result.up));
            turn = {true, parent != nullptr, facing, result.up, parentRotation, t.localRotation()};
        }
    }
    // Kept from a placement that found the object where it puts it (as every one of a paused game
    // does), so that a walker on the move only marks that there is none.
    placed.made = !moves;
    if (moves) return;
    placed.rotated = applyRotation;
    placed.way = way;
    placed.offset = motionOffset;
    placed.local = local;
    placed.parent = parent;
    if (!parent)
        placed.parentLife.reset();
    else if (placed.parentLife != parent->gameObject().GetLifetime())
        placed.parentLife = parent->gameObject().GetLifetime();
    placed.parentStamp = parent ? parent->poseStamp() : 0;
}

void PathFollower::Place(const Spline& world) {
    // A walker that did not move (a paused game, a stop at an end) finds what it found last on a curve
    // that is still the one it was found on.
    const std::uint64_t version = world.Version();
    const bool moved =
        !hasResult || version != sampled || !engine::SameBits(percent, result.percent) || percent != percent;
    if (moved) {
        world.Evaluate(percent, cursor, result);
        sampled = version;
    }
    engine::Transform& t = gameObject().transform();
    const engine::Transform* parent = t.parent();
    const float way = (followSpeed < 0.f ? -1.f : 1.f) * static_cast<float>(heading);
    if (moved || !Stands(t, parent, way)) Put(t, parent, way);
    hasResult = true;
    // The watched leader's placements carry the mark along (its reader checks that it stands there);
    // anyone else's at or past the mark may have taken the lead.
    if (percent >= front.mark) {
        if (this == front.held)
            front.mark = percent;
        else
            front.Touch();
    }
}

void PathFollower::Update() {
    SplinePath* p = path.Get();
    if (!follow || !p) return;
    // The world curve is looked up once: its length sets the step, then it places the object.
    const Spline& world = p->World();
    const double length = world.Length();
    if (length <= 0.0) {
        Place(world);
        return;
    }
    const double step = followSpeed * heading * engine::Time::deltaTime / length;
    double next = percent + step;
    bool reachedEnd = false, reachedBeginning = false;
    switch (wrapMode) {
    case FollowWrap::Stop:
        if (next >= 1.0) {
            next = 1.0;
            reachedEnd = !endRaised && step > 0.0;
        } else if (next <= 0.0) {
            next = 0.0;
            reachedBeginning = !endRaised && step < 0.0;
        }
        break;
    case FollowWrap::Loop:
        if (next >= 1.0 || next < 0.0) {
            reachedEnd = next >= 1.0;
            reachedBeginning = next < 0.0;
            next -= std::floor(next);
        }
        break;
    case FollowWrap::PingPong:
        if (next >= 1.0) {
            next = std::max(0.0, 2.0 - next);
            heading = -heading;
            reachedEnd = true;
        } else if (next <= 0.0) {
            next = std::min(1.0, -next);
            heading = -heading;
            reachedBeginning = true;
        }
        break;
    }
    percent = next;
    if (wrapMode == FollowWrap::Stop) {
        if (reachedEnd || reachedBeginning)
            endRaised = true;
        else if (percent > 0.0 && percent < 1.0)
            endRaised = false;
    }
    if (reachedEnd || reachedBeginning)
        PlaceAndRaise(world, reachedEnd);
    else
        Place(world); // the last thing done: most steps of a walker end here
}

void PathFollower::PlaceAndRaise(const Spline& world, bool end) {
    Place(world);
    // Raised after the object is placed, so a listener sees it at the end.
    if (end)
        onEndReached.Invoke();
    else
        onBeginningReached.Invoke();
}

} // namespace spline
