/*
 * Checks that activating a MainContextRoot produces the expected bindings, and that destroying and
 * rebuilding it leaves no state behind. The tables hold the full expected order of signals,
 * managers, commands and mediators; Built removes the entries listed as absent, and the first test
 * compares the result with what the context's three binders report. MakeRoot wires the options in
 * before activation, which starts the context, so both tests can query the binders as soon as it
 * returns. The second test runs this cycle twice within one engine and compares the two contexts.
 */
#include <gtest/gtest.h>

#include <set>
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

// View-to-mediator pairs, in their order.
const std::vector<std::pair<std::string, std::string>> kMediatorTable = {
    {"PlayerCharacterView", "PlayerCharacterMediator"},
    {"TowerPointView", "TowerPointMediator"},
    {"CampTowerPointView", "CampTowerPointMediator"},
    {"BulletView", "BulletMediator"},
    {"CurrencyContainerView", "CurrencyContainerMediator"},
    {"EnemiesStateView", "EnemiesStateMediator"},
    {"AttackPointView", "AttackPointMediator"},
    {"PlayerCampView", "PlayerCampMediator"},
    {"EnemyBarrackView", "EnemyBarrackMediator"},
    {"EnemyView", "EnemyMediator"},
    {"PlaneEnemyView", "PlaneEnemyMediator"},
    {"SpiderEnemyView", "SpiderEnemyMediator"},
    {"TowerView", "TowerMediator"},
    {"FlameTowerView", "FlameTowerMediator"},
    {"MachineGunView", "MachineGunMediator"},
    {"ShotgunTowerView", "ShotgunTowerMediator"},
    {"FreezeTowerView", "FreezeTowerMediator"},
    {"AcidTowerView", "AcidTowerMediator"},
    {"CurrencyAmountTextView", "CurrencyAmountTextMediator"},
    {"UICanvasView", "UICanvasMediator"},
    {"PlayButtonView", "PlayButtonMediator"},
    {"TowerUpgradePopupView", "TowerUpgradePopupMediator"},
    {"CampUpgradePopupView", "CampUpgradePopupMediator"},
    {"PlayerUpgradePopupView", "PlayerUpgradePopupMediator"},
    {"XpTextView", "XpTextMediator"},
    {"EnemyIndicatorView", "EnemyIndicatorMediator"},
    {"PlayerXpBarView", "PlayerXpBarMediator"},
    {"StateWinPopupView", "StateWinPopupMediator"},
    {"StateLosePopupView", "StateLosePopupMediator"},
    {"PausePopupView", "PausePopupMediator"},
    {"NoConnectionPopupView", "NoConnectionPopupMediator"},
    {"BasicTutorialEffectView", "BasicTutorialEffectMediator"},
    {"WavesProgressBarView", "WavesProgressBarMediator"},
    {"AvoidCollisionView", "AvoidCollisionMediator"},
    {"NewWeaponPopupView", "NewWeaponPopupMediator"},
    {"HintDirectionArrowView", "HintDirectionArrowMediator"},
    {"SoundsButtonView", "SoundsButtonMediator"},
    {"VibrationsButtonView", "VibrationsButtonMediator"},
    {"EarnedCoinsFxView", "EarnedCoinsFxMediator"},
    {"BaseOffscreenIndicatorView", "BaseOffscreenIndicatorMediator"},
    {"EnemyOffscreenIndicatorView", "EnemyOffscreenIndicatorMediator"},
    {"CampOffscreenIndicatorView", "CampOffscreenIndicatorMediator"},
    {"MusicButtonView", "MusicButtonMediator"},
    {"FlyingCurrencyView", "FlyingCurrencyMediator"},
    {"HandTutorialView", "HandTutorialMediator"},
    {"TowerBuyPopupView", "TowerBuyPopupMediator"},
    {"WeaponTrialTimerView", "WeaponTrialTimerMediator"},
    {"TryWeaponPopupView", "TryWeaponPopupMediator"},
    {"JoystickView", "JoystickMediator"},
    {"PauseButtonView", "PauseButtonMediator"},
    {"RewardedCoinsButtonView", "RewardedCoinsButtonMediator"},
    {"UpgradePlayerButtonView", "UpgradePlayerButtonMediator"},
    {"TimeSpeedButtonView", "TimeSpeedButtonMediator"},
    {"ShopPopupView", "ShopPopupMediator"},
    {"DailyPurchaseButtonView", "DailyPurchaseButtonMediator"},
    {"SoftCurrencyPurchaseButtonView", "SoftCurrencyPurchaseButtonMediator"},
    {"RewardedPurchaseButtonView", "RewardedPurchaseButtonMediator"},
    {"ShopButtonView", "ShopButtonMediator"},
    {"BaseOfferPopupView", "BaseOfferPopupMediator"},
    {"SubscriptionOfferPopupView", "SubscriptionOfferPopupMediator"},
    {"AutoPlaquePanel", "AutoPlaquePanelMediator"},
    {"StateWinEffectView", "StateWinEffectMediator"},
    {"StateLoseEffectView", "StateLoseEffectMediator"},
    {"UpgradeTutorialEffectView", "UpgradeTutorialEffectMediator"}};

// Entries of the tables above whose classes are not part of the game yet.
const std::set<std::string> kManagersNotBuiltYet = {
    "DebuggerWrapper",
    "IAPManager"};
// Matched against the view half of kMediatorTable, so one name here removes the whole view and
// mediator pair from the expected list. The spelling has to equal the table's exactly;
// AutoPlaquePanel, for instance, carries no View suffix there.
const std::set<std::string> kViewsNotBuiltYet = {
    "EnemyIndicatorView",
    "BaseOffscreenIndicatorView",
    "WeaponTrialTimerView",
    "TryWeaponPopupView",
    "ShopPopupView",
    "DailyPurchaseButtonView",
    "SoftCurrencyPurchaseButtonView",
    "RewardedPurchaseButtonView",
    "BaseOfferPopupView",
    "SubscriptionOfferPopupView",
    "AutoPlaquePanel"};
// Matched against the command name alone; the once-only flag plays no part in the lookup. These
// three names reduce the 25 table entries to 22 expected ones. Removing TryShowOfferPopupCommand,
// for example, makes ProcessRemoteConfigInitedCommand and CheckIntersTimerShowingCommand
// neighbours in the expected order.
const std::set<std::string> kCommandsNotBuiltYet = {
    "TryShowOfferPopupCommand",
    "ApplyOfferCommand",
    "ApplySubscriptionCommand"};

// The part of a table that is built so far: every entry not named in `notBuiltYet`, in the table's order.
// The bound list must be exactly this, so a binding moved, dropped, doubled or added outside the table
// fails; a class that joins the game leaves `notBuiltYet` in the same change.
template <class T, class Key>
std::vector<T> Built(const std::vector<T>& table, const std::set<std::string>& notBuiltYet, Key key) {
    // Entries are copied, so the shared constant tables stay untouched and the result can be
    // compared directly with a list collected from a binder.
    std::vector<T> out;
    // The key function turns an entry into the name to look up: the string itself for managers,
    // the first half of a pair for commands and mediators. The set is used for membership only, so
    // its sorted order never reaches the result. A name in the set that matches no entry changes
    // nothing.
    for (auto& entry : table)
        if (!notBuiltYet.count(key(entry))) out.push_back(entry);
    return out;
}

// Gives each test its own engine and one way to start a context. The contexts are made inside the
// tests, because one test needs a single root and the other needs two in succession.
class MainContextTest : public ::testing::Test {
protected:
    // Returns a root whose context is already running. The reference is valid only until the
    // root's object is destroyed; the second test calls this again for a fresh one instead of
    // reusing the old.
    MainContextRoot& MakeRoot() {
        auto* optionsObject = engine::GameObject::Create("Options");
        auto& options = optionsObject->AddComponent<OptionsRoot>();
        // The last argument creates the object inactive. Adding the component to an active object
        // could start the context before optionsRoot is set.
        auto* rootObject = engine::GameObject::Create("MainContextRoot", nullptr, false);
        auto& root = rootObject->AddComponent<MainContextRoot>();
        // The options live on an object of their own, so the root only points at them and
        // destroying the root's object does not name them for destruction.
        root.optionsRoot = &options;
        // Activation starts the context, so it has to come after the options are assigned. No
        // frame is needed: callers read root.context() and find the StartSignal log entry straight
        // after this call.
        rootObject->SetActive(true);
        return root;
    }
    // Built before the test body runs and destroyed after it, so it is in place for every object
    // MakeRoot creates and for the frame stepped in the second test.
    engine::Engine engine;
};

// One pass over the injection bindings sorts them into signals, managers and the model; the
// mediation and command binders are then read in the same way. Managers, mediators and commands
// are compared as whole lists, so length, order and content all count.
TEST_F(MainContextTest, BindingTablesAreExactlyTheTablesBuiltSoFar) {
    auto& root = MakeRoot();
    auto& in = root.context()->injectionBinder();
    std::vector<std::string> signals, managers;
    // A score rather than a plain count. One binding to GameModel gives 1, none gives 0, two give
    // 2, and one to another class gives 100, so the single expected value covers both number and
    // implementation.
    int models = 0;
    for (auto& b : in.Bindings()) {
        if (b.kind == di::BindingKind::Signal) signals.push_back(b.name);
        // The model is a singleton like the managers but is missing from kManagerTable, so it is
        // taken out here; left in, it would upset the exact comparison of the manager list. Its
        // position among the bindings is not checked.
        if (b.kind == di::BindingKind::Singleton && b.name == "IGameModel")
            models += b.implementation == "GameModel" ? 1 : 100;
        else if (b.kind == di::BindingKind::Singleton)
            managers.push_back(b.name);
    }
    EXPECT_EQ(models, 1) << "one model binding, to GameModel";
    // This has to stop the test, not just record a failure: with fewer than 58 signals, begin() +
    // kSignalTable.size() below would run past the end of the vector.
    ASSERT_GE(signals.size(), kSignalTable.size());
    // Only the front of the list is compared. Further signal bindings may follow the table's, but
    // one inserted among the first 58 shifts the rest and fails.
    EXPECT_EQ(std::vector<std::string>(signals.begin(), signals.begin() + kSignalTable.size()), kSignalTable)
        << "the 58 signal singletons first, in their order";

    // The manager table holds plain strings, so the entry is its own key.
    const auto name = [](const std::string& n) { return n; };
    // The 26 table entries less the two absent ones leave 24 names, and the singletons found have
    // to be exactly those, in that order.
    EXPECT_EQ(managers, Built(kManagerTable, kManagersNotBuiltYet, name));

    // Both halves are collected, so a view bound to the wrong mediator fails even when the view
    // itself stands in the right place.
    std::vector<std::pair<std::string, std::string>> mediators;
    for (auto& m : root.context()->mediationBinder().Bindings())
        mediators.push_back({m.view, m.mediator});
    EXPECT_EQ(mediators, Built(kMediatorTable, kViewsNotBuiltYet, [](auto& p) { return p.first; }));

    // The once flag is kept beside the name: a command bound in the right place but with the wrong
    // repeat setting still fails. ProcessLevelWinCommand, for example, must be bound with false
    // although its neighbours on both sides are once-only.
    std::vector<std::pair<std::string, bool>> commands;
    for (auto& c : root.context()->commandBinder().Bindings())
        commands.push_back({c.command, c.once});
    EXPECT_EQ(commands, Built(kCommandTable, kCommandsNotBuiltYet, [](auto& p) { return p.first; }));

    // The signals of every command pair are injectable, bound to a command or not yet.
    EXPECT_NE(in.TryGet<StartSignal>(), nullptr);
    // ApplySubscriptionCommand is listed in kCommandsNotBuiltYet, so this is the case of a signal
    // that resolves without its command. TryGet returns a pointer, which lets absence show as
    // null.
    EXPECT_NE(in.TryGet<ApplySubscriptionSignal>(), nullptr);
    // Two lookups have to give the same address. With a new signal for each request, a listener
    // and a sender would hold different objects and never meet.
    EXPECT_EQ(&in.Get<OnPlayerAttackedSignal>(), &in.Get<OnPlayerAttackedSignal>());
}

// Leaves traces in the first context, a changed model and a listener, then destroys it and looks
// for them in the second. Both contexts run inside one engine, so anything kept outside the
// context would show up.
TEST_F(MainContextTest, StartsOnceAndIsBuiltAnewWithItsScene) {
    // The counts below are totals since this point, so entries from earlier tests have to go
    // first.
    engine::Log::ClearBuffer();
    auto& root = MakeRoot();
    EXPECT_EQ(engine::Log::Count("StartSignal dispatched"), 1u);
    // Points into the first context, so it may be used only before the root is destroyed below.
    IGameModel* firstModel = &root.context()->injectionBinder().Get<IGameModel>();
    // Moves the flag away from the value a new model is expected to have. Without this, the later
    // IsGameGoing check would pass even if the old model had survived.
    firstModel->SetIsGameGoing(true);
    int heard = 0;
    // The connection is held by the test and deliberately outlives the signal it belongs to, which
    // makes it possible to ask it afterwards whether it is still connected.
    engine::ScopedConnection c =
        root.context()->injectionBinder().Get<EnemyDeadSignal>().AddListener([&](IEnemy&) { ++heard; });
    engine::Destroy(&root.gameObject());
    // A frame passes before the checks, so that any part of the destruction put off until the
    // frame runs is finished too.
    engine.StepFrames(1);
    // Current() is static, so it could keep pointing at the destroyed context; it has to be null
    // before the next root is made.
    EXPECT_EQ(di::Context::Current(), nullptr);
    EXPECT_FALSE(c.Connected()) << "the old context's signals are gone";

    auto& again = MakeRoot();
    // The log was not cleared in between, so 2 means one dispatch for each context: the second
    // start happened, and neither context dispatched twice.
    EXPECT_EQ(engine::Log::Count("StartSignal dispatched"), 2u);
    EXPECT_FALSE(again.context()->injectionBinder().Get<IGameModel>().IsGameGoing()) << "a new model";
    // Zero shows two things: the lambda added to the first context was not carried over, and
    // starting a context adds no EnemyDeadSignal listener of its own.
    EXPECT_EQ(again.context()->injectionBinder().Get<EnemyDeadSignal>().ListenerCount(), 0u);
}

} // namespace
