// Moves its object along a path at a speed in world units per second (game time), with a sideways and
// vertical offset of its motion, turning it to face the way it goes. At the end of an open run it stops
// (or wraps round, or turns back) and raises its end event once. A tween can drive it through SetPercent.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "spline/SplinePath.h"

namespace spline {

enum class FollowWrap { Stop, Loop, PingPong };

class PathFollower;

// For a reader that keeps the follower furthest along a crowd of walkers (their leader) without reading
// every one of them every frame. The reader holds the watch with its leader's follower and a mark (where
// the leader stands); from then on every placement of another follower at or past the mark moves the count
// on, while a placement of the held follower at or past it moves the mark there (the mark never falls:
// the reader checks that its leader still stands at it). While the count stands where Hold left it, no
// other follower was placed at or past the mark. Touch moves the count on for a rise the followers do not
// see (a follower switched on, its owner brought back to life).
struct FrontWatch {
    std::uint64_t count = 0;
    double mark = HUGE_VAL;
    const PathFollower* held = nullptr;

    std::uint64_t Hold(const PathFollower* follower, double at) {
        held = follower;
        mark = at;
        return ++count;
    }
    void Touch() { ++count; }
};

class PathFollower : public engine::Component {
public:
    // The one watch of all followers' placements.
    static inline FrontWatch front;

    PathFollower() = default;
    ~PathFollower() override;

    float followSpeed = 1.f; // negative runs backwards
    bool follow = true;
    FollowWrap wrapMode = FollowWrap::Stop;
    glm::vec2 motionOffset{0.f}; // x along the path's right vector, y along its up vector
    bool applyRotation = true;
    double startPosition = 0.0;

    engine::Event<> onEndReached;       // running forwards onto percent 1
    engine::Event<> onBeginningReached; // running backwards onto percent 0

    void SetPath(SplinePath* path);
    SplinePath* Path() const { return path.Get(); }

    double Percent() const { return percent; }
    // Places the object at once; raises no event.
    void SetPercent(double value);
    void StartFollowing() { follow = true; }
    void StopFollowing() { follow = false; }
    // Back to startPosition (or the given percent), placed at once.
    void Restart() { Restart(startPosition); }
    void Restart(double from);
    // Places the object again at the current percent (after the path or the offset changed).
    void Rebuild();

    // Whether the follower has been placed on a path since it last lost it.
    bool HasResult() const { return hasResult && path; }
    const SplineSample& Result() const { return result; }

    void Update() override;

private:
    void Place();
    void Place(const Spline& world);
    // A step onto an end: placed, then the end's event raised (out of the common step's way).
    [[gnu::noinline]] void PlaceAndRaise(const Spline& world, bool end);
    // Whether the object stands as the last full placement left it, with all it was made from beyond
    // the sample: nothing would be worked out differently nor written.
    bool Stands(const engine::Transform& t, const engine::Transform* parent, float way) const;
    void Put(engine::Transform& t, const engine::Transform* parent, float way);

    engine::Handle<SplinePath> path;
    double percent = 0.0;
    int heading = 1; // -1 while a ping-pong runs back
    bool endRaised = false;
    bool hasResult = false;
    SplineSample result;
    std::uint64_t sampled = 0; // the version of the curve the result was found on
    std::size_t cursor = 0;    // where the last placement was found in the path's length table
    // What the last rotation written was made from, and the local rotation it left: the same facing,
    // up vector and parent give the same rotation, so it is not worked out and written again.
    struct Turn {
        bool made = false;
        bool underParent = false;
        glm::vec3 facing{0.f}, up{0.f};
        glm::quat parentRotation{1.f, 0.f, 0.f, 0.f}, local{1.f, 0.f, 0.f, 0.f};
    } turn;
    // What the last full placement was made from beyond the sample (the parent by its lifetime record,
    // so that no other object can stand at its address, and by its pose stamp) and the local position
    // it left, when it wrote none.
    struct Placed {
        bool made = false;
        bool rotated = false; // applyRotation then
        float way = 0.f;
        glm::vec2 offset{0.f};
        glm::vec3 local{0.f};
        const engine::Transform* parent = nullptr;
        std::shared_ptr<engine::Lifetime> parentLife;
        std::uint64_t parentStamp = 0;
    } placed;
};

} // namespace spline
