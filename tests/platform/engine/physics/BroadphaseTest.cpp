#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;

struct Hears : engine::Component {
    void OnTriggerEnter(engine::Collider&) override {}
};

using PairSet = std::set<std::pair<const void*, const void*>>;

std::pair<const void*, const void*> Key(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
    return {a->m_clientObject, b->m_clientObject};
}

// The pairs the world's broad phase holds, and the pairs a walk over every two proxies would give it:
// those whose bounds overlap and whose pair the filter takes.
std::pair<PairSet, PairSet> HeldAndExpected() {
    auto& world = const_cast<btCollisionWorld&>(engine::PhysicsWorld::Current()->BulletWorld());
    btBroadphaseInterface& bp = *world.getBroadphase();
    bp.calculateOverlappingPairs(world.getDispatcher()); // as the next step would, with today's bounds
    btOverlappingPairCache& cache = *bp.getOverlappingPairCache();
    PairSet held, expected;
    const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) held.insert(Key(pairs[i].m_pProxy0, pairs[i].m_pProxy1));
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        for (int j = i + 1; j < objects.size(); ++j) {
            btBroadphaseProxy* a = objects[i]->getBroadphaseHandle();
            btBroadphaseProxy* b = objects[j]->getBroadphaseHandle();
            if (TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax) &&
                cache.needsBroadphaseCollision(a, b))
                expected.insert(Key(a, b));
        }
    return {held, expected};
}

// Objects change everything the broad phase sorts them by (layer, trigger flag, a first listener, a body
// coming, going or turning kinematic, the layer matrix) and move, come and go: after every step the
// pairs held are exactly those a single tree of everything and the filter would hold, and a sphere query
// finds exactly the spheres it touches on its layers.
TEST(Broadphase, PairsFollowEveryChangeOfWhatCanPair) {
    engine::Engine engine;
    std::mt19937 random(13);
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    auto spot = [&] {
        std::uniform_real_distribution<float> d(-4.f, 4.f);
        return glm::vec3(d(random), 0.f, d(random));
    };
    const int layers[] = {0, 8, 9, 10};
    std::vector<GameObject*> objects;
    auto make = [&] {
        auto* o = GameObject::Create("thing" + std::to_string(objects.size()));
        o->layer = layers[random() % 4];
        o->transform().SetLocalPosition(spot());
        auto& c = o->AddComponent<engine::SphereCollider>();
        c.radius = 0.4f + 0.1f * static_cast<float>(random() % 8);
        c.isTrigger = chance(50);
        if (chance(20)) o->AddComponent<Hears>();
        objects.push_back(o);
    };
    for (int i = 0; i < 40; ++i) make();
    std::size_t pairsSeen = 0, queriesHit = 0;
    for (int round = 0; round < 60; ++round) {
        for (GameObject* o : objects) {
            if (chance(30)) o->transform().SetLocalPosition(spot());
            if (chance(5)) o->layer = layers[random() % 4];
            if (auto* c = o->GetComponent<engine::SphereCollider>(); chance(5)) c->isTrigger = !c->isTrigger;
            if (chance(3)) o->AddComponent<Hears>();
            auto* rb = o->GetComponent<engine::Rigidbody>();
            if (!rb && chance(5)) {
                rb = &o->AddComponent<engine::Rigidbody>();
                rb->useGravity = false;
                rb->constraints = engine::RigidbodyConstraints::FreezeAll;
            } else if (rb && chance(10)) {
                rb->isKinematic ^= true;
            } else if (rb && chance(3)) {
                engine::Destroy(rb);
            }
        }
        if (chance(10)) {
            const std::size_t gone = random() % objects.size();
            engine::Destroy(objects[gone]);
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(gone));
            make();
        }
        if (round % 15 == 7) engine::Physics::IgnoreLayerCollision(8, 10, round % 30 == 7);
        engine.Frame(0.02f);
        const auto [held, expected] = HeldAndExpected();
        ASSERT_EQ(held, expected) << "round " << round;
        pairsSeen += held.size();
        // A sphere query on a mask finds what it touches, wherever the tree put it.
        for (int mask : {1 << 8, (1 << 9) | (1 << 10), engine::Physics::AllLayers}) {
            const glm::vec3 at = spot();
            const float radius = 0.5f + 0.25f * static_cast<float>(random() % 8);
            std::vector<std::string> found, touched;
            for (engine::Collider* c : engine::Physics::OverlapSphere(at, radius, mask)) found.push_back(c->name());
            for (GameObject* o : objects) {
                const auto* c = o->GetComponent<engine::SphereCollider>();
                if ((mask >> o->layer & 1) && glm::distance(o->transform().position(), at) <= radius + c->radius)
                    touched.push_back(o->name());
            }
            std::sort(found.begin(), found.end());
            std::sort(touched.begin(), touched.end());
            ASSERT_EQ(found, touched) << "round " << round << ", mask " << mask;
            queriesHit += found.size();
        }
    }
    engine::Physics::IgnoreLayerCollision(8, 10, false);
    EXPECT_GT(pairsSeen, 100u) << "the fixture makes pairs to compare";
    EXPECT_GT(queriesHit, 100u) << "and the queries find things";
}

} // namespace
