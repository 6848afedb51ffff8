/*
 * Checks which enemy the helper picks from a list of handles, seen from an attacker's transform. A
 * table describes small crowds by distance, state flags and path progress, and each row is turned
 * into real test enemies whose pointers are compared with the result. A separate test covers
 * handles that went empty while still in the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/weapons/EnemiesHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/TestEnemy.h"

namespace {

// Rows fill this by position, so the field order matters: {9, true, true, false, false, 0.7} is an
// enemy at distance 9 that attacks the camp, visible and alive, at path progress 0.7.
struct Candidate {
    float distance;
    bool attacking = true;
    bool camp = false;
    bool invisible = false;
    bool dead = false;
    // The lowest float value stands for an enemy off the path. The path search must still accept
    // it: a strict greater-than test starting from this same value would find nobody.
    double spline = -static_cast<double>(FLT_MAX);
};

struct PickCase {
    std::string name;
    std::vector<Candidate> enemies;
    int expected; // index into enemies, -1 for none
};

TEST(EnemiesHelper, PicksTheNearestAttackerElseTheOneFarthestAlongThePath) {
    const std::vector<PickCase> cases = {
        {"nearest attacker", {{5}, {3}, {4}}, 1},
        {"equal distance: first in the list", {{3}, {3}}, 0},
        {"camp attackers excluded while others qualify", {{1, true, true}, {6}}, 1},
        {"all camp attackers: farthest along the path",
         {{1, true, true, false, false, 0.2},
          {9, true, true, false, false, 0.7},
          {4, true, true, false, false, 0.5}},
         1},
        {"equal path progress: first in the list",
         {{1, true, true, false, false, 0.5}, {2, true, true, false, false, 0.5}},
         0},
        {"invisible never chosen", {{1, true, false, true}, {2, true, true, true, false, 0.9}}, -1},
        {"invisible skipped in both passes", {{1, true, false, true}, {5, true, true, false, false, 0.1}}, 1},
        {"not attacking never chosen", {{1, false}, {2, false, true, false, false, 0.9}}, -1},
        {"dead never chosen", {{1, true, false, false, true}, {3}}, 1},
        {"camp attacker off the path still picked", {{2, true, true}}, 0},
        {"empty list", {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, so no enemy of an earlier row is left in the world.
        engine::Engine engine;
        auto* attacker = engine::GameObject::Create("Hero");
        std::vector<engine::Handle<IEnemy>> list;
        std::vector<TestEnemy*> made;
        for (const auto& e : c.enemies) {
            auto& enemy = MakeTestEnemy({e.distance, 0.f, 0.f});
            enemy.attacking = e.attacking;
            enemy.attackingCamp = e.camp;
            enemy.invisible = e.invisible;
            enemy.dead = e.dead;
            enemy.splinePosition = e.spline;
            // Kept in step with the handle list, so the expected index finds the very enemy even
            // when two are equally good.
            made.push_back(&enemy);
            list.emplace_back(&enemy);
        }
        IEnemy* expected = c.expected < 0 ? nullptr : made[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(EnemiesHelper::GetClosestEnemyToAttack(list, attacker->transform()), expected);
    }
}

TEST(EnemiesHelper, DestroyedEnemiesReadEmptyAndAreSkipped) {
    engine::Engine engine;
    auto* attacker = engine::GameObject::Create("Hero");
    auto& near = MakeTestEnemy({1, 0, 0});
    auto& far = MakeTestEnemy({8, 0, 0});
    std::vector<engine::Handle<IEnemy>> list{&near, &far};
    engine::Destroy(&near.gameObject());
    engine.StepFrames(1);
    EXPECT_EQ(EnemiesHelper::GetClosestEnemyToAttack(list, attacker->transform()), &far);
    // The object itself still exists here; emptying its handles alone must be enough to have it
    // skipped.
    far.gameObject().InvalidateHandles(); // taken back by its pool
    EXPECT_EQ(EnemiesHelper::GetClosestEnemyToAttack(list, attacker->transform()), nullptr);
}

} // namespace
