#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;

class Bodies : public ::testing::Test {
protected:
    Rigidbody& Body(const char* name, glm::vec3 at, bool kinematic, bool gravity = false) {
        auto* o = GameObject::Create(name);
        o->transform().SetLocalPosition(at);
        o->AddComponent<engine::SphereCollider>().radius = 0.25f;
        auto& rb = o->AddComponent<Rigidbody>();
        rb.isKinematic = kinematic;
        rb.useGravity = gravity;
        return rb;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(0.02f);
    }
    engine::Engine engine;
};

TEST_F(Bodies, AnImpulseMovesOnlyANonKinematicBody) {
    Rigidbody& loose = Body("loose", {0, 0, 0}, false);
    Rigidbody& held = Body("held", {0, 0, 5}, true);
    loose.mass = 2.f;
    loose.AddForce({4, 0, 0}, ForceMode::Impulse);
    held.AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(loose.velocity.x, 2.f) << "an impulse changes the velocity at once";
    EXPECT_EQ(held.velocity, glm::vec3(0.f));
    Steps(10);
    EXPECT_NEAR(loose.transform().position().x, 0.4f, 0.02f);
    EXPECT_EQ(held.transform().position(), glm::vec3(0, 0, 5));
}

TEST_F(Bodies, ACorpseMadeLooseAndPushedInOneCallMoves) {
    Rigidbody& bone = Body("bone", {0, 0, 0}, true);
    Steps(2);
    bone.isKinematic = false;
    bone.AddForce({0, 0, 3}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_GT(bone.transform().position().z, 0.2f);
    // Made kinematic again with its velocity cleared, it stays where it is and follows its transform.
    bone.velocity = glm::vec3(0.f);
    bone.isKinematic = true;
    const glm::vec3 at = bone.transform().position();
    Steps(3);
    EXPECT_EQ(bone.transform().position(), at);
    bone.transform().SetLocalPosition(bone.transform().localPosition() - glm::vec3(0.f, 1.f, 0.f));
    Steps(1);
    EXPECT_FLOAT_EQ(bone.transform().position().y, at.y - 1.f);
}

TEST_F(Bodies, GravityDragAndGroundBringABodyToRest) {
    auto* ground = GameObject::Create("ground");
    ground->AddComponent<engine::BoxCollider>().size = {20, 1, 20};
    ground->transform().SetLocalPosition({0, -0.5f, 0});
    Rigidbody& ball = Body("ball", {0, 3, 0}, false, true);
    Steps(100);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.05f) << "rests on the ground";
    Rigidbody& floating = Body("floating", {5, 3, 0}, false, false);
    Steps(10);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 3.f);
    floating.drag = 5.f;
    floating.velocity = {0, 0, 10};
    Steps(50);
    EXPECT_LT(glm::length(floating.velocity), 10.f * 0.1f) << "drag slows it down";
}

TEST_F(Bodies, ALooseBodyThatShrinksOrGrowsRestsOnItsNewSize) {
    auto* ground = GameObject::Create("ground");
    ground->AddComponent<engine::BoxCollider>().size = {20, 1, 20};
    ground->transform().SetLocalPosition({0, -0.5f, 0});
    Rigidbody& ball = Body("ball", {0, 1, 0}, false, true);
    Steps(60);
    ASSERT_NEAR(ball.transform().position().y, 0.25f, 0.05f);
    // Shrunk a little each step, as a corpse is: it sinks with its size and still stands on the ground.
    for (int i = 1; i <= 10; ++i) {
        ball.transform().SetLocalScale(glm::vec3(1.f - 0.05f * static_cast<float>(i)));
        Steps(1);
    }
    Steps(60);
    EXPECT_NEAR(ball.transform().position().y, 0.125f, 0.03f);
    ball.transform().SetLocalScale(glm::vec3(2.f));
    Steps(60);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "grown, it is pushed up out of the ground";
}

TEST_F(Bodies, ConstraintsAndMovePosition) {
    Rigidbody& hero = Body("hero", {0, 0, 0}, false);
    hero.constraints = engine::FreezeRotation | engine::FreezePositionY;
    hero.angularVelocity = {0, 5, 0};
    hero.velocity = {1, 1, 0};
    Steps(10);
    EXPECT_EQ(hero.transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(hero.transform().position().y, 0.f);
    EXPECT_NEAR(hero.transform().position().x, 0.2f, 0.01f);
    hero.velocity = glm::vec3(0.f);
    hero.MovePosition({7, 0, 7});
    Steps(1);
    EXPECT_NEAR(glm::distance(hero.transform().position(), glm::vec3(7, 0, 7)), 0.f, 1e-4f);
    // Moving its transform also moves the body.
    hero.transform().SetLocalPosition({-3, 0, 0});
    Steps(1);
    EXPECT_NEAR(hero.transform().position().x, -3.f, 1e-4f);
}

// A body that does not turn keeps its transform at its own rotation: a turn of its parent or of the
// transform itself, too small to move the body there, is undone by the next step.
TEST_F(Bodies, ABodyThatDoesNotTurnUndoesASmallTurnOfItsParentOrItself) {
    const glm::quat small = glm::angleAxis(0.004f, glm::vec3(0, 1, 0));
    for (const bool parentTurns : {true, false}) {
        SCOPED_TRACE(parentTurns ? "the parent turns" : "the transform turns");
        auto* holder = GameObject::Create("holder");
        Rigidbody& rb = Body("held still", {0, 0, 0}, false);
        rb.transform().SetParent(&holder->transform());
        rb.constraints = engine::FreezeAll;
        Steps(3);
        ASSERT_FALSE(rb.IsSleeping());
        ASSERT_EQ(rb.transform().rotation(), glm::quat(1, 0, 0, 0));
        (parentTurns ? holder->transform() : rb.transform()).SetLocalRotation(small);
        ASSERT_LT(std::abs(rb.transform().rotation().w), 1.f - 1e-6f);
        Steps(1);
        EXPECT_GT(std::abs(rb.transform().rotation().w), 1.f - 1e-7f) << "back at the body's rotation";
        engine::Destroy(holder);
        Steps(1);
    }
}

// The write-back puts a parent before the bodies under it, whichever came first: a child written first would
// be carried along by its parent's move, away from where its body stands, and follow it from then on.
TEST_F(Bodies, ALooseBodyUnderAMovingLooseBodyStaysWhereItsBodyIs) {
    for (const bool childFirst : {false, true}) {
        SCOPED_TRACE(childFirst ? "the child's body came first" : "the parent's body came first");
        Rigidbody* child = childFirst ? &Body("child", {0, 0, 5}, false) : nullptr;
        Rigidbody& parent = Body("parent", {0, 0, 0}, false);
        if (!child) child = &Body("child", {0, 0, 5}, false);
        child->transform().SetParent(&parent.transform());
        parent.velocity = {1, 0, 0};
        Steps(10);
        EXPECT_GT(parent.transform().position().x, 0.15f);
        EXPECT_NEAR(child->transform().position().x, 0.f, 1e-4f);
        engine::Destroy(&parent.gameObject());
        Steps(1);
    }
}

// What a body was given is handed to the library again when it changes, and to a body built anew (a new
// mass builds it anew): its frozen axes, its gravity, turned off and on.
TEST_F(Bodies, ABodyBuiltAnewOrChangedKeepsItsConstraintsAndGravity) {
    Rigidbody& rb = Body("faller", {0, 10, 0}, false, true);
    rb.constraints = engine::FreezePositionX;
    auto fall = [&](int steps) {
        rb.velocity.x = 1.f;
        const float vy = rb.velocity.y;
        Steps(steps);
        return rb.velocity.y - vy;
    };
    EXPECT_LT(fall(5), -0.5f);
    rb.mass = 3.f;
    EXPECT_LT(fall(5), -0.5f) << "built anew, it still falls";
    EXPECT_FLOAT_EQ(rb.transform().position().x, 0.f) << "and x is still frozen";
    rb.useGravity = false;
    EXPECT_FLOAT_EQ(fall(5), 0.f);
    rb.useGravity = true;
    EXPECT_LT(fall(5), -0.5f);
    rb.constraints = engine::None;
    fall(5);
    EXPECT_GT(rb.transform().position().x, 0.05f);
}

TEST_F(Bodies, AQueryFindsAFreshlyLooseBodyToPush) {
    auto* enemy = GameObject::Create("enemy");
    enemy->layer = 8;
    auto* bone = GameObject::Create("bone", enemy);
    bone->layer = 8;
    auto& c = bone->AddComponent<engine::SphereCollider>();
    c.SetEnabled(false);
    auto& rb = bone->AddComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    Steps(1);
    // Death: colliders on, bodies loose, then the bullet's push, all in one call.
    c.SetEnabled(true);
    rb.isKinematic = false;
    for (auto* hit : engine::Physics::OverlapSphere({0, 0, 0}, 1.f, 256))
        if (auto* body = hit->attachedRigidbody(); body && !body->isKinematic)
            body->AddForce({0, 0, 5}, ForceMode::Impulse);
    Steps(5);
    EXPECT_GT(bone->transform().position().z, 0.3f);
}

// A body's shape given back to its collider in a step (the body made kinematic, or built on another
// collider) is that collider's own object again in the same step, at the size it has then: a query right
// after the step finds it by its new size.
TEST_F(Bodies, AShapeGivenBackByItsBodyTakesItsNewSizeInTheSameStep) {
    float x = 0.f;
    for (const std::string change : {"made kinematic", "built on another collider"}) {
        x += 10.f; // each case on its own
        Rigidbody& rb = Body("corpse", {x, 0, 0}, false);
        auto& ball = *rb.gameObject().GetComponent<engine::SphereCollider>();
        rb.gameObject().AddComponent<engine::BoxCollider>().size = glm::vec3(0.1f); // after the ball
        Steps(2);
        ball.radius = 2.f;
        if (change == "made kinematic")
            rb.isKinematic = true;
        else
            ball.isTrigger = true; // the box becomes the body's shape
        Steps(1);
        const auto hits = engine::Physics::OverlapSphere(
            {x + 2.2f, 0.f, 0.f}, 0.3f, engine::Physics::AllLayers, engine::QueryTriggerInteraction::Collide);
        EXPECT_NE(std::find(hits.begin(), hits.end(), &ball), hits.end()) << change;
    }
}

// A body's shape is the first live, solid collider on its own object, as the object stands at each step:
// the world keeps its last choice only while no collider of the object comes, goes or changes its trigger
// flag. Each row changes the object, then lets the body settle on the ground and reads where it rests.
TEST_F(Bodies, ABodysShapeFollowsItsObjectsCollidersAsTheyChange) {
    auto* ground = GameObject::Create("ground");
    ground->AddComponent<engine::BoxCollider>().size = {20, 1, 20};
    ground->transform().SetLocalPosition({0, -0.5f, 0});
    Rigidbody& rb = Body("corpse", {0, 1, 0}, false, true);
    auto& ball = *rb.gameObject().GetComponent<engine::SphereCollider>(); // radius 0.25, before the body
    ball.isTrigger = true;
    engine::BoxCollider* box = nullptr;
    struct Row {
        const char* change;
        float restsAt; // below 0: it fell through, with no solid shape
    };
    const std::vector<Row> table = {
        {"only a trigger", -1.f},
        {"the trigger made solid", 0.25f},
        {"a larger box added after the ball", 0.25f},
        {"the ball disabled", 1.f},
        {"the ball enabled again", 0.25f},
        {"the ball made a trigger", 1.f},
        {"the object deactivated, the ball made solid, the object back", 0.25f},
        {"the ball destroyed", 1.f},
    };
    for (const Row& row : table) {
        const std::string change = row.change;
        if (change == "the trigger made solid") ball.isTrigger = false;
        if (change == "a larger box added after the ball") {
            box = &rb.gameObject().AddComponent<engine::BoxCollider>();
            box->size = glm::vec3(2.f);
        }
        if (change == "the ball disabled") ball.SetEnabled(false);
        if (change == "the ball enabled again") ball.SetEnabled(true);
        if (change == "the ball made a trigger") ball.isTrigger = true;
        if (change == "the object deactivated, the ball made solid, the object back") {
            rb.gameObject().SetActive(false);
            Steps(1);
            ball.isTrigger = false;
            rb.gameObject().SetActive(true);
        }
        if (change == "the ball destroyed") engine::Destroy(&ball);
        rb.MovePosition({0, 1.5f, 0});
        rb.velocity = glm::vec3(0.f);
        Steps(60);
        const float y = rb.transform().position().y;
        if (row.restsAt < 0.f)
            EXPECT_LT(y, -1.f) << row.change;
        else
            EXPECT_NEAR(y, row.restsAt, 0.05f) << row.change;
    }
}

// A body's shape sits at its offset with the identity matrix for its basis, taken as it stands: it is what
// the library makes of the identity rotation, to the bit, whatever the offset.
TEST(BodyShapeOffset, TheIdentityBasisIsTheIdentityRotations) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const btVector3& at : {btVector3(0, 0, 0), btVector3(-0.f, 0.25f, -3.5f), btVector3(nan, inf, -inf)}) {
        const btTransform made(btQuaternion::getIdentity(), at), taken(btMatrix3x3::getIdentity(), at);
        EXPECT_EQ(std::memcmp(&made, &taken, sizeof made), 0);
    }
}

// A loose box's bounds follow its size and its offset from the body: it lands on the ground by its box,
// wherever that lies from the body's own place.
TEST_F(Bodies, ALooseBoxLandsByItsBoxForAnySizeAndOffset) {
    auto* ground = GameObject::Create("ground");
    ground->AddComponent<engine::BoxCollider>().size = {2, 1, 2};
    ground->transform().SetLocalPosition({3, -0.5f, 0});
    auto* o = GameObject::Create("crate");
    auto& box = o->AddComponent<engine::BoxCollider>();
    auto& rb = o->AddComponent<Rigidbody>();
    struct Row {
        const char* what;
        glm::vec3 center;
        float size, restsAt;
    };
    const Row table[] = {
        {"at the body", {0, 0, 0}, 1.f, 0.5f},
        {"grown", {0, 0, 0}, 2.f, 1.f},
        {"hung a unit below the body", {0, -1, 0}, 1.f, 1.5f},
        {"back at the body", {0, 0, 0}, 1.f, 0.5f},
    };
    for (const Row& row : table) {
        box.center = row.center;
        box.size = glm::vec3(row.size);
        rb.MovePosition({3, 3, 0});
        rb.velocity = glm::vec3(0.f);
        rb.angularVelocity = glm::vec3(0.f);
        Steps(80);
        EXPECT_NEAR(o->transform().position().y, row.restsAt, 0.05f) << row.what;
    }
}

// Layers the game keeps apart do not collide, and the layer matrix or an object's layer changed in play
// takes effect at the next step.
TEST_F(Bodies, IgnoredLayersPassThroughEachOtherUntilTheyMeetAgain) {
    auto* ground = GameObject::Create("ground");
    ground->layer = 9;
    ground->AddComponent<engine::BoxCollider>().size = {20, 1, 20};
    ground->transform().SetLocalPosition({0, -0.5f, 0});
    engine::Physics::IgnoreLayerCollision(8, 9, true);
    Rigidbody& rb = Body("ball", {0, 1, 0}, false, true);
    rb.gameObject().layer = 8;
    auto dropFrom = [&](float y) {
        rb.MovePosition({0, y, 0});
        rb.velocity = glm::vec3(0.f);
        Steps(60);
        return rb.transform().position().y;
    };
    EXPECT_LT(dropFrom(1.f), -1.f) << "layers 8 and 9 ignore each other";
    engine::Physics::IgnoreLayerCollision(8, 9, false);
    EXPECT_NEAR(dropFrom(1.f), 0.25f, 0.05f) << "they meet again";
    engine::Physics::IgnoreLayerCollision(8, 10, true);
    ground->layer = 10;
    EXPECT_LT(dropFrom(1.f), -1.f) << "the ground moved to a layer the ball ignores";
    ground->layer = 9;
    EXPECT_NEAR(dropFrom(1.f), 0.25f, 0.05f) << "and back";
    engine::Physics::IgnoreLayerCollision(8, 10, false);
}

} // namespace

// A collider two levels below a body whose middle object moves elsewhere, then the body goes: the collider
// must not go on naming the destroyed body (nor be touched through it when it turns into a trigger).
TEST_F(Bodies, ABodyDestroyedAfterAMiddleObjectMovedAwayIsForgottenByTheCollidersBelowIt) {
    auto* holder = GameObject::Create("holder");
    auto& rb = holder->AddComponent<Rigidbody>();
    rb.isKinematic = true;
    auto* middle = GameObject::Create("middle", holder);
    auto* part = GameObject::Create("part", middle);
    auto& c = part->AddComponent<engine::SphereCollider>();
    Steps(1);
    ASSERT_EQ(c.attachedRigidbody(), &rb);
    auto* elsewhere = GameObject::Create("elsewhere");
    middle->transform().SetParent(&elsewhere->transform());
    EXPECT_EQ(c.attachedRigidbody(), nullptr); // no body above it any more
    engine::Destroy(&rb);
    Steps(1);
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    c.isTrigger = true;
    Steps(2);
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
}
