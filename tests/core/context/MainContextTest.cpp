#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/GameModel.h"
#include "core/options/OptionsRoot.h"
#include "core/signals/Signals.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "root/MainContext.h"
#include "root/MainContextRoot.h"

namespace {

// The signal singletons of the binding step, in their order.
const std::vector<std::string> kSignalTable = {"OnTouchBeganSignal",
                                               "OnTouchMovedSignal",
                                               "OnTouchEndSignal",
                                               "EnemyDeadSignal",
                                               "OnCurrencyAmountUpdatedSignal",
                                               "StartAttackSignal",
                                               "OnPlayerCampAttackedSignal",
                                               "StartStateWinEffectSignal",
                                               "OnPlayerAttackedSignal",
                                               "OnEnemyUnfollowPlayerSignal",
                                               "ShowUpgradeTowerPopupSignal",
                                               "HideUpgradeTowerPopupSignal",
                                               "ShowUpgradeCampPopupSignal",
                                               "HideUpgradeCampPopupSignal",
                                               "PlayerStatsUpdatedSignal",
                                               "CampStatsUpdatedSignal",
                                               "KillAllEnemiesSignal",
                                               "StartStateLoseEffectSignal",
                                               "SpawnCampTowerPointsSignal",
                                               "PlayerXpUpdatedSignal",
                                               "WaveStartedSignal",
                                               "WaveEnemySpawnedSignal",
                                               "WaveFinishedSignal",
                                               "AttackFinishedSignal",
                                               "RespawnPlayerSignal",
                                               "LevelPlayStartSignal",
                                               "LevelPlayEndSignal",
                                               "StartUpgradeTutorialSignal",
                                               "WeaponUpgradedSignal",
                                               "FlagCapturingAllowedSignal",
                                               "SetHintDirectionSignal",
                                               "DisableHintDirectionSignal",
                                               "NavigationHintUsed",
                                               "DefendersStageSignal",
                                               "OnCurrencyAddedSignal",
                                               "OnPlayerCampHealthChangeSignal",
                                               "OfferAppliedSignal",
                                               "FirstPurchaseSignal",
                                               "OfferTimerEndSignal",
                                               "TowerUpgradedSignal",
                                               "ShowFlyingCurrencyEffectSignal",
                                               "HideUiSignal",
                                               "ShowUiSignal",
                                               "TimeSpeedChangedSignal",
                                               "OnPlayerDeadSignal",
                                               "OnCampDamagedSignal",
                                               "StartWeaponTrialSignal",
                                               "StopWeaponTrialSignal",
                                               "WeaponSelectSignal",
                                               "ForceWinLevelSignal",
                                               "ForceWinStageSignal",
                                               "ForceWinWaveSignal",
                                               "NextTrackSignal",
                                               "ToggleUiSignal",
                                               "SellAllStateTowersSignal",
                                               "OnSceneViewLoadedSignal",
                                               "OnSceneViewUnloadingStartedSignal",
                                               "OnSceneViewUnloadedSignal"};

// Manager and pool singletons, in their order; the bound ones must follow it.
const std::vector<std::string> kManagerTable = {"TouchManager",
                                                "CoroutineExecutor",
                                                "PrefabsManager",
                                                "CurrencyManager",
                                                "StatesManager",
                                                "StatsHelper",
                                                "DataManager",
                                                "HapticManager",
                                                "DebuggerWrapper",
                                                "EventsManager",
                                                "AdsManager",
                                                "NetworkManager",
                                                "DateManager",
                                                "WiringBridge",
                                                "IAPManager",
                                                "OptimizationManager",
                                                "SoundsManager",
                                                "HintsManager",
                                                "ViewsManager",
                                                "TimeManager",
                                                "CharacterPhrasesManager",
                                                "CurrenciesPool",
                                                "EnemiesPool",
                                                "BulletsPool",
                                                "FxPool",
                                                "SoundsPool"};

// Signal-to-command pairs, in their order, with the once-only flag.
const std::vector<std::pair<std::string, bool>> kCommandTable = {
    {"StartCommand", true},
    {"ProcessLevelStartCommand", true},
    {"ProcessLevelWinCommand", false}, // every win is reported
    {"ProcessStateLoseCommand", true},
    {"SpawnEnemyCommand", false},
    {"SpawnBulletCommand", false},
    {"SpawnDamageFxCommand", false},
    {"DefenceEnemyAttackedCommand", false},
    {"SpawnExplosionFxCommand", false},
    {"SpawnCurrencyCommand", false},
    {"ReviveBaseCommand", false},
    {"SetPauseGameCommand", false},
    {"AddPlayerXpCommand", false},
    {"ResetPlayerProgressCommand", false},
    {"TryShowRateUsCommand", false},
    {"ShowFlagDirectionCommand", false},
    {"CheckAnyStartMessagesToShowCommand", false},
    {"ShowUpgradeTutorialCommand", false},
    {"ProcessPlayerAttackedCommand", true},
    {"ShowLuckyShotCommand", false},
    {"ProcessRemoteConfigInitedCommand", false},
    {"TryShowOfferPopupCommand", false},
    {"CheckIntersTimerShowingCommand", false},
    {"ApplyOfferCommand", false},
    {"ApplySubscriptionCommand", false}};

template <class T> bool IsOrderedSubsequence(const std::vector<T>& part, const std::vector<T>& whole) {
    std::size_t j = 0;
    for (auto& p : part) {
        while (j < whole.size() && whole[j] != p)
            ++j;
        if (j == whole.size()) return false;
        ++j;
    }
    return true;
}

class MainContextTest : public ::testing::Test {
protected:
    MainContextRoot& MakeRoot() {
        auto* optionsObject = engine::GameObject::Create("Options");
        auto& options = optionsObject->AddComponent<OptionsRoot>();
        auto* rootObject = engine::GameObject::Create("MainContextRoot", nullptr, false);
        auto& root = rootObject->AddComponent<MainContextRoot>();
        root.optionsRoot = &options;
        rootObject->SetActive(true);
        return root;
    }
    engine::Engine engine;
};

TEST_F(MainContextTest, BindingTablesFollowTheirOrder) {
    auto& root = MakeRoot();
    auto& in = root.context()->injectionBinder();
    std::vector<std::string> signals, managers;
    bool modelBound = false;
    for (auto& b : in.Bindings()) {
        if (b.kind == di::BindingKind::Signal) signals.push_back(b.name);
        if (b.kind == di::BindingKind::Singleton && b.name == "IGameModel")
            modelBound = b.implementation == "GameModel";
        else if (b.kind == di::BindingKind::Singleton)
            managers.push_back(b.name);
    }
    EXPECT_TRUE(modelBound);
    ASSERT_GE(signals.size(), kSignalTable.size());
    EXPECT_EQ(std::vector<std::string>(signals.begin(), signals.begin() + kSignalTable.size()), kSignalTable);
    EXPECT_TRUE(IsOrderedSubsequence(managers, kManagerTable));
    EXPECT_LE(managers.size(), kManagerTable.size());

    std::vector<std::pair<std::string, bool>> commands;
    for (auto& c : root.context()->commandBinder().Bindings())
        commands.push_back({c.command, c.once});
    EXPECT_TRUE(IsOrderedSubsequence(commands, kCommandTable));
    // The signals of every command pair are injectable, bound or not yet.
    EXPECT_NE(in.TryGet<StartSignal>(), nullptr);
    EXPECT_NE(in.TryGet<ApplySubscriptionSignal>(), nullptr);
    EXPECT_EQ(&in.Get<OnPlayerAttackedSignal>(), &in.Get<OnPlayerAttackedSignal>());
}

TEST_F(MainContextTest, StartsOnceAndIsBuiltAnewWithItsScene) {
    engine::Log::ClearBuffer();
    auto& root = MakeRoot();
    EXPECT_EQ(engine::Log::Count("StartSignal dispatched"), 1u);
    IGameModel* firstModel = &root.context()->injectionBinder().Get<IGameModel>();
    firstModel->SetIsGameGoing(true);
    int heard = 0;
    engine::ScopedConnection c =
        root.context()->injectionBinder().Get<EnemyDeadSignal>().AddListener([&](IEnemy&) { ++heard; });
    engine::Destroy(&root.gameObject());
    engine.StepFrames(1);
    EXPECT_EQ(di::Context::Current(), nullptr);
    EXPECT_FALSE(c.Connected()) << "the old context's signals are gone";

    auto& again = MakeRoot();
    EXPECT_EQ(engine::Log::Count("StartSignal dispatched"), 2u);
    EXPECT_FALSE(again.context()->injectionBinder().Get<IGameModel>().IsGameGoing()) << "a new model";
    EXPECT_EQ(again.context()->injectionBinder().Get<EnemyDeadSignal>().ListenerCount(), 0u);
}

} // namespace
