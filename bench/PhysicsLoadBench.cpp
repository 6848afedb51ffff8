// Frame cost of the physics and path layers under battle load: enemies walking a path with their
// ragdoll bodies held, the hero's range trigger, tower ranges and the camp's trigger, and bullets asking
// for the enemies around them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "spline/PathFollower.h"

namespace {

// Builds a fixed battle scene once, then advances it one engine frame at a time and runs a sphere
// query at each bullet position. The constructor creates the road first, because the enemies'
// followers keep a pointer to its path, then adds the hero, towers and camp. Bullets are plain
// points that never move, so the number of queries per frame stays constant while the enemies walk
// past them.
struct Battle {
    engine::Engine engine;
    std::vector<glm::vec3> bullets;

    Battle(int enemies, int bulletCount) {
        auto* road = engine::GameObject::Create("road");
        auto& path = road->AddComponent<spline::SplinePath>();
        std::vector<glm::vec3> points;
        for (int i = 0; i <= 20; ++i)
            points.push_back(
                {8.f * std::sin(static_cast<float>(i) * 0.7f), 0.f, static_cast<float>(i) * 6.f});
        path.SetPoints(points);
        for (int i = 0; i < enemies; ++i) {
            auto* e = engine::GameObject::Create("enemy");
            e->tag = "Enemy";
            e->layer = 8;
            auto& c = e->AddComponent<engine::CapsuleCollider>();
            c.radius = 0.4f;
            c.height = 1.8f;
            for (int b = 0; b < 3; ++b) {
                auto* bone = engine::GameObject::Create("bone", e);
                bone->layer = 8;
                // The bones start with their colliders off and their bodies kinematic, so they add
                // held bodies to the load, not extra shapes to hit.
                bone->AddComponent<engine::SphereCollider>().SetEnabled(false);
                bone->AddComponent<engine::Rigidbody>().isKinematic = true;
            }
            auto& f = e->AddComponent<spline::PathFollower>();
            f.SetPath(&path);
            f.followSpeed = 2.f;
            // Looping keeps the enemies walking however many frames the benchmark runs, so the
            // load doesn't fade at the road's end.
            f.wrapMode = spline::FollowWrap::Loop;
            // Seven lanes, from -3 to 3: enemy 6 gets 3, enemy 7 is back at -3.
            f.motionOffset = {static_cast<float>(i % 7) - 3.f, 0.f};
            // Spreads the enemies evenly along the path: number 75 of 300 starts at 0.25. The cast
            // avoids integer division, which would put them all at 0.
            f.SetPercent(static_cast<double>(i) / enemies);
        }
        auto* hero = engine::GameObject::Create("hero");
        hero->tag = "Player";
        hero->AddComponent<engine::CapsuleCollider>();
        auto& rb = hero->AddComponent<engine::Rigidbody>();
        // The scene has no ground, so gravity would pull the hero away from the road.
        rb.useGravity = false;
        rb.constraints = engine::FreezeRotation;
        rb.velocity = {0.f, 0.f, 1.f};
        auto* range = engine::GameObject::Create("range", hero);
        auto& r = range->AddComponent<engine::SphereCollider>();
        r.radius = 8.f;
        r.isTrigger = true;
        for (int t = 0; t < 10; ++t) {
            auto* tower = engine::GameObject::Create("tower");
            // Alternates sides every 12 units: tower 3 stands at x 10, z 36.
            tower->transform().SetLocalPosition({t % 2 ? 10.f : -10.f, 0.f, static_cast<float>(t) * 12.f});
            auto& s = tower->AddComponent<engine::SphereCollider>();
            s.radius = 9.f;
            s.isTrigger = true;
        }
        auto* camp = engine::GameObject::Create("camp");
        camp->transform().SetLocalPosition({0.f, 0.f, 120.f});
        auto& box = camp->AddComponent<engine::BoxCollider>();
        box.size = {10.f, 3.f, 10.f};
        box.isTrigger = true;
        for (int b = 0; b < bulletCount; ++b)
            bullets.push_back({std::sin(static_cast<float>(b)) * 6.f, 0.5f, static_cast<float>(b % 120)});
        // Runs the first frames here, outside the timed loop.
        engine.StepFrames(5);
    }

    // The query mask 256 is 1 << 8, the layer given to enemies and bones. The summed hits go to
    // DoNotOptimize so the queries can't be dropped as unused.
    void Frame() {
        engine.StepFrames(1);
        int found = 0;
        for (const glm::vec3& b : bullets)
            found += static_cast<int>(engine::Physics::OverlapSphere(b, 1.f, 256).size());
        benchmark::DoNotOptimize(found);
    }
};

// One battle serves all iterations, so set-up is untimed and each frame continues from the last.
void BM_BattleFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        battle.Frame();
}
// Each pair is enemies, then bullets.
BENCHMARK(BM_BattleFrame)->Args({300, 400})->Args({100, 100})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
