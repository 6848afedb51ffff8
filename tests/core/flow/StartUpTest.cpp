/*
 * Checks how the game wires itself together when the main scene loads: the sequence of start-up
 * steps, what the process-wide instances point at as contexts come and go, and how weapons are
 * joined to their balance records. LoadMainScene runs the start command and builds a context, and
 * Get answers from the newest one, so a reference taken before a second load belongs to the older
 * context. Hooks, remote values and the SDK delay are set before loading, so that start-up already
 * meets them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/analytics/ClasterEventsManager.h"
#include "core/balance/WeaponInfo.h"
#include "core/options/PlayerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/start/WeaponBalanceLink.h"
#include "core/start/WiringBridge.h"
#include "root/StartCommand.h"
#include "support/MainSceneFixture.h"

namespace {

class StartUpTest : public MainSceneFixture {};

// The start-up order as the game defines it; the steps that run follow it.
TEST_F(StartUpTest, ManagersStartInTheirOrder) {
    const std::vector<std::string> expected = {"InitDataFromRemoteConfig",
                                               "SaveSystem.Init",
                                               "DataManager.Init",
                                               "PrefabsManager.Init",
                                               "DateManager.Init",
                                               "CoinsPool.Init",
                                               "EnemiesPool.Init",
                                               "BulletsPool.Init",
                                               "FxPool.Init",
                                               "SoundsPool.Init",
                                               "DebuggerWrapper.Init",
                                               "CharacterPhrasesManager.Init",
                                               "CurrencyManager.Init",
                                               "StatesManager.Init",
                                               "AdsManager.Init",
                                               "WiringBridge.Init",
                                               "OptimizationManager.Init",
                                               "SoundsManager.Init",
                                               "HintsManager.Init",
                                               "CheckAnyStartMessagesToShowSignal",
                                               "ClasterEventsManager"};
    // Here table holds every listed step, built just those with a run function, and ran what the
    // hook reported. A step without a function keeps its place in the table but must not be
    // reported.
    std::vector<std::string> table, ran, built;
    for (const auto& step : StartCommand::Steps()) {
        table.push_back(step.name);
        if (step.run) built.push_back(step.name);
    }
    EXPECT_EQ(table, expected);

    StartCommand::OnStep = [&](std::string_view name) { ran.emplace_back(name); };
    LoadMainScene();
    // The hook is static and captures ran by reference, so it is cleared before that local vector
    // goes; a later scene load would otherwise write into a dead object.
    StartCommand::OnStep = nullptr;
    EXPECT_EQ(ran, built) << "every built step ran once, in the table's order";
}

// The bridge and the milestone component follow the newest context; a context that goes leaves neither
// pointing at its managers.
TEST_F(StartUpTest, BridgeAndMilestonesFollowTheNewestContext) {
    LoadMainScene();
    ClasterEventsManager* milestones = ClasterEventsManager::Instance;
    ASSERT_NE(milestones, nullptr);
    EXPECT_EQ(milestones->GetDataManager(), &Get<DataManager>());
    EXPECT_EQ(WiringBridge::Instance, &Get<WiringBridge>());
    EXPECT_EQ(WiringBridge::Instance->GetDataManager(), &Get<DataManager>());

    LoadMainScene(); // a rebuild, as after a lost region
    EXPECT_EQ(ClasterEventsManager::Instance, milestones) << "one component per process";
    // Get now answers from the rebuilt context, so the surviving component must have been handed
    // the new manager.
    EXPECT_EQ(milestones->GetDataManager(), &Get<DataManager>());
    EXPECT_EQ(WiringBridge::Instance, &Get<WiringBridge>());

    engine.Scenes().UnloadSceneAsync("MainScene");
    // Two frames let the asynchronous unload finish. The milestone component outlives the scene,
    // so it can still be asked and must answer null.
    engine.StepFrames(2);
    EXPECT_EQ(WiringBridge::Instance, nullptr);
    EXPECT_EQ(milestones->GetDataManager(), nullptr);
}

std::string WeaponsText(const std::vector<std::pair<std::string, int>>& records) {
    nlohmann::json list = nlohmann::json::array();
    // Each with a level that can fire, as a remote list must have to replace the built-in one.
    const auto level =
        nlohmann::json::parse(R"([{"WeaponStats":[{"Type":1,"Value":1},{"Type":2,"Value":5}]}])");
    for (auto& [id, unlock] : records)
        list.push_back({{"Id", id}, {"UnlockLevel", unlock}, {"Levels", level}});
    // The inner dump turns the array into text and the outer one quotes and escapes that text, so
    // [1] would come out as "[1]" with its quotation marks.
    return nlohmann::json(list.dump()).dump(); // a remote text variable holds the list as text
}

// Remote configuration that arrives after start-up: the weapons take their remote records at the
// moment every other list does; a weapon missing remotely keeps its built-in record.
TEST_F(StartUpTest, LateRemoteConfigurationRelinksTheWeapons) {
    sdk::RemoteConfig::SetValue("S_WEAPON_INFOS", WeaponsText({{"pistol", 1}, {"shotgun", 9}}));
    // A delay of sixty seconds keeps the SDK unready throughout the load, so the switch happens at
    // InitializeNow and not before.
    sdk::RemoteConfig::SetInitDelay(60.0);
    LoadMainScene();
    auto& weapons = Get<PlayerOptions>().Weapons;
    ASSERT_EQ(weapons.size(), 4u);
    EXPECT_EQ(weapons[1]->UnlockLevel(), 3) << "built-in record before the SDK is ready";

    // The weapons keep their places in the list, so the reference taken earlier shows the change:
    // shotgun at index 1 goes from level 3 to 9, while rifle, absent from the remote text, stays
    // at 5.
    sdk::RemoteConfig::InitializeNow();
    EXPECT_EQ(weapons[1]->Id, "shotgun");
    EXPECT_EQ(weapons[1]->UnlockLevel(), 9) << "switched with the SDK's initialised event";
    ASSERT_EQ(weapons.size(), 4u) << "rifle and flamethrower keep their built-in records";
    EXPECT_EQ(weapons[2]->UnlockLevel(), 5);
}

TEST_F(StartUpTest, AWeaponWithoutAnyBalanceIsLeftOut) {
    LoadMainScene();
    auto& options = Get<PlayerOptions>();
    WeaponInfo laser;
    laser.Id = "laser";
    // The list stores plain pointers and laser is a local, so the link step must drop the entry
    // before the test ends. Placed at index 1 it sits between real weapons: five entries go in and
    // four come out.
    options.Weapons.insert(options.Weapons.begin() + 1, &laser);
    LinkWeaponsToBalance(options, Get<RemoteConfigOptions>());
    ASSERT_EQ(options.Weapons.size(), 4u);
    EXPECT_TRUE(std::none_of(options.Weapons.begin(), options.Weapons.end(),
                             [](auto* w) { return w->Id == "laser"; }));
    EXPECT_GT(engine::Log::Count("No balance at all for weapon laser"), 0u);
}

} // namespace
