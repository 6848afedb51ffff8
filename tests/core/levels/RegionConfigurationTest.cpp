/*
 * Checks how a region's remote record travels from JSON text into the scene. ParseStatesConfig
 * turns the text into StateRemoteInfo records, with defaults in place of unusable values, and
 * RemoteInitializator finds the region by Id and writes the record's multipliers, placed enemies
 * and barrack data onto it. The text tests work on plain data; the others boot the game and alter
 * its second region directly. Among a region's wave objects, entry 0 holds the placed enemies and
 * barracks come after it.
 */
#include <gtest/gtest.h>

#include "battle/barracks/EnemyBarrackView.h"
#include "battle/states/EnemiesStateView.h"
#include "battle/states/FakeEnemy.h"
#include "battle/states/RemoteInitializator.h"
#include "core/levels/StateRemoteInfo.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "support/BootHarness.h"

namespace {

TEST(StatesConfigText, ReadsRecordsAndRefusesWhatIsNotAList) {
    std::vector<StateRemoteInfo> out;
    std::string error;
    // The first enemy gives HitPoints without overriding, and the second pairs an unknown type
    // with overriding, so one text covers both rules.
    ASSERT_TRUE(ParseStatesConfig(R"([{"Id":"a","HpMultiplier":2,"FirstWaveEnemies":[
        {"Type":23,"OverrideValues":false,"HitPoints":50},
        {"Type":77,"OverrideValues":true,"HitPoints":50,"MinMaxHardAmount":{"X":1,"Y":2}}],
        "StateBarracks":[{"StartDelay":3,"SpawnStages":[{"Type":1,"Count":4,"SpawnRate":2}]}]}])",
                                  out, error));
    ASSERT_EQ(out.size(), 1u);
    const auto& enemies = out[0].FirstWaveEnemies;
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].Type, EnemyType::Plane);
    EXPECT_FLOAT_EQ(enemies[0].HitPoints, 0.f) << "override values are read only when overriding";
    EXPECT_EQ(enemies[1].Type, EnemyType::Default) << "an unknown type becomes Default";
    EXPECT_FLOAT_EQ(enemies[1].HitPoints, 50.f);
    EXPECT_EQ(enemies[1].MinMaxHardAmount.Y, 2);
    EXPECT_EQ(out[0].StateBarracks[0].SpawnStages[0].Count, 4);

    // Writing mirrors reading: override keys appear just for a record that overrides, and then
    // UnfollowDistance is written too, although the text never gave it.
    const json::Json written = Write(enemies[0]);
    EXPECT_FALSE(written.contains("HitPoints")) << "no override keys without OverrideValues";
    EXPECT_TRUE(Write(enemies[1]).contains("UnfollowDistance"));

    // A hundred unclosed brackets check that deep nesting is refused with a plain false, like any
    // other bad text.
    const std::string deep(100, '[');
    for (const std::string& bad : std::vector<std::string>{"", "{}", "[1", "\"\"", deep}) {
        EXPECT_FALSE(ParseStatesConfig(bad, out, error)) << bad;
        // The successful parse above left a record in out, so a failure has to empty the list and
        // not merely leave it alone. The text {} is valid JSON and still refused, because it is
        // not a list.
        EXPECT_TRUE(out.empty());
    }
}

TEST(StatesConfigText, MultipliersOutsideTheirRangeKeepTheirDefault) {
    // Zero, a negative number and a huge one all fall outside the range. The parse still succeeds
    // and keeps the record, with 1 for both multipliers.
    for (const char* value : {"0", "-2", "1e9"}) {
        SCOPED_TRACE(value);
        std::vector<StateRemoteInfo> out;
        std::string error;
        const std::string text = std::string(R"([{"Id":"a","HpMultiplier":)") + value + R"(,"SpeedMultiplier":)" +
                                 value + "}]";
        ASSERT_TRUE(ParseStatesConfig(text, out, error));
        EXPECT_FLOAT_EQ(out[0].HpMultiplier, 1.f);
        EXPECT_FLOAT_EQ(out[0].SpeedMultiplier, 1.f);
    }
}

class RegionConfigurationTest : public BootHarness {
protected:
    void SetUp() override {
        BootHarness::SetUp();
        sdk::RemoteConfig::SetInitDelay(0);
        Boot();
        initializator = engine.FindObjectOfType<RemoteInitializator>();
        // Stops SetUp before a null pointer is used. The at(1) below throws if the scene has fewer
        // than two regions.
        ASSERT_NE(initializator, nullptr);
        region = initializator->enemyStates.at(1);
    }
    // Makes a record with nothing but an Id, which decides the region it goes to; each test fills
    // in the fields it needs.
    static StateRemoteInfo Record(const std::string& id) {
        StateRemoteInfo r;
        r.Id = id;
        return r;
    }
    // Collects the placed enemies in child order, which matches the order in the record, and
    // passes over children without a FakeEnemy component. It needs at least one wave object, since
    // front() on an empty list is undefined.
    std::vector<FakeEnemy*> Placed() {
        std::vector<FakeEnemy*> out;
        auto& wave = region->attackWaveObjects.front()->transform();
        for (int i = 0; i < wave.childCount(); ++i)
            if (auto* f = wave.GetChild(i)->gameObject().GetComponent<FakeEnemy>()) out.push_back(f);
        return out;
    }
    RemoteInitializator* initializator = nullptr;
    EnemiesStateView* region = nullptr;
};

TEST_F(RegionConfigurationTest, PlacedEnemiesComeFromTheRecord) {
    StateRemoteInfo r = Record(region->id);
    r.HpMultiplier = 3.f;
    FakeEnemyRemoteInfo plane;
    plane.Type = EnemyType::Plane;
    plane.Position = {2.f, 0.f, 70.f};
    FakeEnemyRemoteInfo tough;
    tough.Type = EnemyType::Lvl_3;
    tough.OverrideValues = true;
    tough.HitPoints = 500.f;
    tough.MinMaxMovingSpeed = {2.f, 3.f, 0.f};
    r.FirstWaveEnemies = {plane, tough};
    initializator->InitRemoteStateInfo(r);
    auto placed = Placed();
    ASSERT_EQ(placed.size(), 2u) << "the scene's placed enemies were replaced";
    EXPECT_EQ(placed[0]->Type, EnemyType::Plane) << "shown with the default figure, keeps its type";
    EXPECT_FALSE(placed[0]->OverrideValues);
    EXPECT_NEAR(placed[0]->transform().position().z, 70.f, 1e-4f);
    EXPECT_FLOAT_EQ(placed[1]->HitPoints, 500.f);
    EXPECT_FLOAT_EQ(placed[1]->MinMaxMovingSpeed.max, 3.f);
    EXPECT_FLOAT_EQ(region->enemyHpMultiplier, 3.f);

    initializator->InitRemoteStateInfo(Record("nowhere"));
    EXPECT_EQ(engine::Log::CountErrors("RemoteInitializator -> No remote state data for Id: nowhere"), 1u);
}

TEST_F(RegionConfigurationTest, BarracksTakeTheirEntriesInOrderAndKeepTheirOwnBeyondTheList) {
    ASSERT_GE(region->attackWaveObjects.size(), 3u) << "the second region has two barracks";
    auto* second = region->attackWaveObjects[2]->GetComponent<EnemyBarrackView>();
    // Remembered before the record is applied, so the later check compares with the scene's own
    // value and not with a fixed number.
    const float secondDelay = second->startDelay;
    StateRemoteInfo r = Record(region->id);
    // One entry for two barracks: the first takes it, with a delay of 7 and a single stage of 9
    // enemies, and the second finds no entry and keeps its delay.
    r.StateBarracks = {{7.f, {{EnemyType::Lvl_4, 9, 2.f, false, true}}}};
    initializator->InitRemoteStateInfo(r);
    auto* first = region->attackWaveObjects[1]->GetComponent<EnemyBarrackView>();
    EXPECT_FLOAT_EQ(first->startDelay, 7.f);
    ASSERT_EQ(first->spawnStages.size(), 1u);
    EXPECT_EQ(first->spawnStages[0].Count, 9);
    EXPECT_FLOAT_EQ(second->startDelay, secondDelay);

    // A region with its first wave only gets its enemies and multipliers, no barrack data; one with no
    // wave objects is skipped.
    region->attackWaveObjects.resize(1);
    r.SpeedMultiplier = 1.5f;
    r.FirstWaveEnemies = {FakeEnemyRemoteInfo{}};
    // The record still carries its barrack entry, but with one wave object left there is no
    // barrack to receive it. The single default enemy is placed all the same.
    initializator->InitRemoteStateInfo(r);
    EXPECT_EQ(Placed().size(), 1u);
    EXPECT_FLOAT_EQ(region->enemySpeedMultiplier, 1.5f);
    region->attackWaveObjects.clear();
    initializator->InitRemoteStateInfo(r);
    EXPECT_EQ(engine::Log::CountErrors("No wave objects in state: " + region->id), 1u);
}

TEST_F(RegionConfigurationTest, ATemplateWithoutItsComponentLeavesNothingBehind) {
    // Registered after the boot, this template yields an object without a FakeEnemy component:
    // creating the figure succeeds and the lookup on it then fails.
    engine::Resources::RegisterTemplate("Prefabs/Enemies/FakeEnemies/Fake_EnemyLvl5",
                                        [](engine::GameObject* parent) { return engine::GameObject::Create("Bare", parent); });
    StateRemoteInfo r = Record(region->id);
    FakeEnemyRemoteInfo e;
    e.Type = EnemyType::Lvl_5;
    r.FirstWaveEnemies = {e};
    initializator->InitRemoteStateInfo(r);
    EXPECT_EQ(engine::Log::CountErrors("No fake enemy script on prefab: Lvl_5"), 1u);
    // Zero children shows two things: the scene's placed enemies were cleared, and the bare object
    // was removed too instead of staying under the wave.
    EXPECT_EQ(region->attackWaveObjects.front()->transform().childCount(), 0);
}

} // namespace
