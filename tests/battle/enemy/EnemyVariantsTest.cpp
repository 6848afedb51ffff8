// The plane and the spider in the real main scene, taken from their pools as a barrack takes them.
#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <string>

#include "app/GameContent.h"
#include "battle/enemy/PlaneEnemyView.h"
#include "battle/enemy/SpiderEnemyView.h"
#include "battle/spawn/SpawnEnemyModel.h"
#include "core/debug/Debugger.h"
#include "core/options/CommonOptions.h"
#include "core/pools/EnemiesPool.h"
#include "core/save/SaveSystem.h"
#include "core/services/RandomService.h"
#include "core/model/IGameModel.h"
#include "core/signals/Signals.h"
#include "di/Context.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/FileSystem.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "support/TempDataDir.h"

namespace {

// Loads the real main scene for each test, with a fixed random seed and a save written beforehand,
// so the runs repeat. Members are built in the order they are declared and destroyed in reverse,
// so the temporary data folder exists before the engine starts and outlasts it.
class EnemyVariantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        // The spider test counts random offspring, so the seed has to be set before anything in
        // the scene can draw from the source.
        RandomService::Shared().Seed(11);
        // Past the first-level tutorial: its starting gold would draw from the random source too.
        ASSERT_TRUE(SaveSystem::Init());
        // The save must be on disk before the scene loads below.
        ASSERT_TRUE(engine::FileSystem::WriteAllText(SaveSystem::Path(), R"({"DoneTutorials":[2,0]})"));
        ironcamp::RegisterGameContent();
        engine.Scenes().LoadSceneAsync("MainScene");
        // The load is asynchronous. These frames let it finish, and the context check that follows
        // stops the test if it did not.
        engine.StepFrames(3);
        ASSERT_NE(di::Context::Current(), nullptr);
    }
    template <class T> T& Get() { return di::Context::Current()->injectionBinder().Get<T>(); }
    // Takes an enemy from the pool of its type, as the requested view class, and places it at a
    // world position. A failed cast is reported with EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    template <class V> V& Take(EnemyType type, glm::vec3 at) {
        IEnemy* e = Get<EnemiesPool>().Pools.at(type).Take();
        auto* view = dynamic_cast<V*>(e);
        EXPECT_NE(view, nullptr);
        view->transform().SetPosition(at);
        return *view;
    }
    // Steps whole frames at 60 a second, dropping any fraction: 0.1 s is 6 frames.
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s * 60.f)); }

    TempDataDir dir;
    engine::Engine engine;
};

TEST_F(EnemyVariantsTest, APlaneLoopsOverTheCampUntouchedByItsTriggerAndDropsOneBombALoop) {
    // The real camp, whose trigger zone takes in every enemy that reaches it.
    engine::Transform* camp = Get<CommonOptions>().CampBody;
    ASSERT_NE(camp, nullptr);
    ASSERT_NE(Get<IGameModel>().PlayerCamp(), nullptr);
    // The hero by the camp would shoot it down: he holds his fire.
    if (!Debugger::I) engine::GameObject::Create("Debugger")->AddComponent<Debugger>();
    ASSERT_NE(Debugger::I, nullptr);
    Debugger::I->EnableShooting = false;
    // Declared before the connection whose listener writes to it, so it is still there when the
    // connection goes.
    int campHits = 0;
    engine::ScopedConnection hits = Get<OnPlayerCampAttackedSignal>().AddListener([&](float) { ++campHits; });
    auto& plane = Take<PlaneEnemyView>(EnemyType::Plane, {-8.f, 0.f, 46.f}); // the first region's barrack
    plane.StartAttackCamp({0.f, 0.f, 25.f}, 0.f, 0.f, true);
    EXPECT_FALSE(plane.IsInvisible()) << "a target from the start";

    float lowestOverCamp = FLT_MAX;
    int loops = 0;
    glm::vec3 previous = plane.transform().position();
    // Watches 50 seconds of flight one frame at a time, since both the lowest height and the loop
    // count need every position.
    for (int frame = 0; frame < 60 * 50; ++frame) {
        engine.StepFrames(1);
        const glm::vec3 p = plane.transform().position();
        // Distance on the ground plane, with height left out, so the plane counts as over the camp
        // however high it flies.
        if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(camp->position().x, camp->position().z)) < 3.f)
            lowestOverCamp = std::min(lowestOverCamp, p.y);
        // A loop is counted on the frame of arrival: within 0.05 of the default position now, but
        // not on the frame before. Staying there for several frames therefore counts once.
        if (glm::distance(p, plane.DefaultPosition()) < 0.05f && glm::distance(previous, plane.DefaultPosition()) >= 0.05f)
            ++loops;
        previous = p;
    }
    EXPECT_FALSE(plane.IsDead()) << "the camp's trigger never touched it";
    EXPECT_GE(lowestOverCamp, 4.5f) << "over the camp at its flying height";
    ASSERT_GE(loops, 2);
    EXPECT_GE(plane.BombsDropped(), loops);
    // The watch can end after a bomb has dropped but before the plane is back. With 2 finished
    // loops, 2 or 3 bombs are right.
    EXPECT_LE(plane.BombsDropped(), loops + 1) << "one bomb a loop";
    EXPECT_EQ(campHits, plane.BombsDropped()) << "each bomb hits the camp";

    // The same zone does stop a walker that reaches it.
    auto& walker = Take<BaseEnemyView>(EnemyType::Default, camp->position() + glm::vec3(0.f, 0.f, 9.f));
    walker.SetAsAttacker();
    engine.StepFrames(2);
    // Still alive 9 units from the camp, so the death checked below comes from the move onto it.
    ASSERT_FALSE(walker.IsDead());
    walker.transform().SetPosition(camp->position());
    Seconds(0.1f);
    EXPECT_TRUE(walker.IsDead());

    // Shot down, the plane falls to the ground.
    const float height = plane.transform().position().y;
    ASSERT_GT(height, 1.f);
    // Half of the largest float is far above any hit points, yet stays finite.
    plane.ApplyDamage(FLT_MAX / 2.f, plane.transform(), DamageSourceType::Player);
    ASSERT_TRUE(plane.IsDead());
    // Free fall from height h takes sqrt(2h / g): from 4.905 units that is 1 s. The extra 0.1 s
    // covers the rounding to whole frames.
    Seconds(std::sqrt(2.f * height / 9.81f) + 0.1f);
    EXPECT_NEAR(plane.transform().position().y, 0.f, 0.05f);
}

// Counts the spawn signals that follow a spider's death, by enemy type. Kills by the player and by
// towers must leave offspring, while reaching the camp and the kill-all signal must leave none.
TEST_F(EnemyVariantsTest, ASpiderSplitsIntoTheCountsOfItsDataUnlessItDiesWithoutReward) {
    std::map<EnemyType, int> offspring;
    engine::ScopedConnection spawned =
        Get<SpawnEnemySignal>().AddListener([&](const SpawnEnemyModel& m) { ++offspring[m.Type()]; });
    // Empties the shared counts, kills a fresh spider in the way given, and returns a copy of the
    // counts after one more frame. The copy matters because the next call clears the map.
    auto killWith = [&](EnemyType type, auto kill) {
        offspring.clear();
        auto& spider = Take<SpiderEnemyView>(type, {0.f, 0.f, 40.f});
        spider.SetAsAttacker();
        kill(spider);
        EXPECT_TRUE(spider.IsDead());
        engine.StepFrames(1);
        return offspring;
    };
    // Maps a number of offspring to how many spiders left that number.
    std::map<int, int> seen;
    for (int i = 0; i < 24; ++i) {
        // Even rounds kill as the player and odd ones as a tower, so both sources are covered.
        const auto out = killWith(EnemyType::Spider_Lvl_1, [&](BaseEnemyView& s) {
            s.ApplyDamage(1e6f, s.transform(), i % 2 ? DamageSourceType::Tower : DamageSourceType::Player);
        });
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out.begin()->first, EnemyType::Default);
        ++seen[out.begin()->second];
        Seconds(3.f);
    }
    // The size has to be checked before the lookups below, because operator[] on a map inserts a
    // missing key and would make the size 2 by itself.
    EXPECT_EQ(seen.size(), 2u) << "2 or 3 offspring, from (2, 4) with the upper end excluded";
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);

    const auto big = killWith(EnemyType::Spider_Lvl_2, [](BaseEnemyView& s) {
        s.ApplyDamage(1e6f, s.transform(), DamageSourceType::Player);
    });
    // If no small spider was signalled, at() throws and the test fails here instead of reading a
    // made-up zero.
    EXPECT_GE(big.at(EnemyType::Spider_Lvl_1), 2) << "the big spider leaves small spiders";

    EXPECT_TRUE(killWith(EnemyType::Spider_Lvl_1, [](BaseEnemyView& s) { s.ProcessPlayerBaseReached(); }).empty())
        << "reaching the camp";
    // The kill comes through the signal, so the spider passed in is not used.
    EXPECT_TRUE(killWith(EnemyType::Spider_Lvl_1, [&](BaseEnemyView&) { Get<KillAllEnemiesSignal>().Dispatch(); })
                    .empty())
        << "kill-all";
}

} // namespace
