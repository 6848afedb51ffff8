/*
 * Builds the dependency graph of one game context and sets it going. MapBindings fills three
 * binders: the injection binder with options, the model, managers, pools and signals, the
 * mediation binder with view pairs, and the command binder with the signals that start commands.
 * Launch then dispatches StartSignal, and StartCommand fetches the managers bound here and
 * initialises them from its own table, so the order of the lines here is not the start-up order.
 * The battle reaches its sounds through callbacks kept in this object, which look up the sounds
 * manager at call time.
 */
#include "root/MainContext.h"

#include "battle/attack/AttackPointMediator.h"
#include "battle/barracks/EnemyBarrackMediator.h"
#include "battle/bullets/BulletMediator.h"
#include "battle/camp/PlayerCampMediator.h"
#include "battle/currency/CurrencyContainerMediator.h"
#include "battle/effects/StateLoseEffectMediator.h"
#include "battle/effects/StateWinEffectMediator.h"
#include "battle/enemy/EnemyView.h"
#include "battle/enemy/PlaneEnemyView.h"
#include "battle/enemy/SpiderEnemyView.h"
#include "battle/player/PlayerCharacterMediator.h"
#include "battle/spawn/DefenceEnemyAttackedCommand.h"
#include "battle/spawn/ShowLuckyShotCommand.h"
#include "battle/spawn/SpawnBulletCommand.h"
#include "battle/spawn/SpawnCurrencyCommand.h"
#include "battle/spawn/SpawnDamageFxCommand.h"
#include "battle/spawn/SpawnEnemyCommand.h"
#include "battle/spawn/SpawnExplosionFxCommand.h"
#include "battle/states/EnemiesStateMediator.h"
#include "battle/towers/BulletTowers.h"
#include "battle/towers/ConeTowers.h"
#include "core/analytics/EventsManager.h"
#include "core/ads/AdsManager.h"
#include "battle/towerpoints/TowerPointViews.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/flow/LevelFlowCommands.h"
#include "core/hints/HintsManager.h"
#include "core/input/TouchManager.h"
#include "core/model/GameModel.h"
#include "core/options/OptionsRoot.h"
#include "core/pools/BulletsPool.h"
#include "core/pools/CurrenciesPool.h"
#include "core/pools/EnemiesPool.h"
#include "core/pools/FxPool.h"
#include "core/pools/SoundsPool.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/save/DataManager.h"
#include "core/services/CoroutineExecutor.h"
#include "core/services/DateManager.h"
#include "core/services/HapticManager.h"
#include "core/services/NetworkManager.h"
#include "core/services/OptimizationManager.h"
#include "core/services/RandomService.h"
#include "core/services/TimeManager.h"
#include "core/signals/Signals.h"
#include "core/progress/AddPlayerXpCommand.h"
#include "core/sounds/SoundsManager.h"
#include "core/start/StartMessagesCommands.h"
#include "core/start/WiringBridge.h"
#include "core/views/ViewsManager.h"
#include "interface/hud/CurrencyAmountText.h"
#include "interface/hud/HudButtons.h"
#include "interface/hud/HudReadouts.h"
#include "interface/hud/Joystick.h"
#include "interface/hud/OffscreenIndicators.h"
#include "interface/hud/RewardedCoinsButton.h"
#include "interface/hud/PlayButton.h"
#include "interface/hud/UICanvas.h"
#include "interface/popups/StateLosePopupMediator.h"
#include "interface/popups/StateWinPopupMediator.h"
#include "interface/upgrades/NewWeaponPopupMediator.h"
#include "interface/upgrades/PlayerUpgradePopupMediator.h"
#include "interface/popups/SmallPopupMediators.h"
#include "interface/phrases/CharacterPhrasesManager.h"
#include "interface/tutorials/BasicTutorialEffectMediator.h"
#include "interface/tutorials/BasicTutorialEffectView.h"
#include "interface/tutorials/HandTutorial.h"
#include "interface/tutorials/HintDirectionArrowMediator.h"
#include "interface/tutorials/UpgradeTutorialEffectMediator.h"
#include "interface/towerbuy/TowerBuyPopupMediator.h"
#include "interface/effects/CurrencyEffectsMediators.h"
#include "interface/panels/UpgradePanelMediators.h"
#include "core/states/StatesManager.h"
#include "core/stats/StatsHelper.h"
#include "engine/Log.h"
#include "root/StartCommand.h"

// Stores the options root without owning it, and null is accepted: BindOptions then binds nothing.
// No binding is made here, so nothing of this class can be injected until MapBindings has run.
MainContext::MainContext(engine::GameObject* contextView, OptionsRoot* optionsRoot)
    : di::Context(contextView), optionsRoot(optionsRoot) {}

// The six groups must be in place before Launch, because StartCommand::Inject fetches managers and
// pools from BindManagers and also CheckAnyStartMessagesToShowSignal, which only BindCommands
// binds. BindSignals comes before BindCommands, so OnPlayerAttackedSignal, which both of them
// name, gets its plain binding first and its command second.
void MainContext::MapBindings() {
    BindOptions();
    BindModel();
    BindManagers();
    BindSignals();
    BindMediators();
    BindCommands();
}

void MainContext::Launch() {
    // StartSignal has no line in BindSignals; its binding comes from the command line in
    // BindCommands, so this lookup depends on MapBindings having run. The dispatch is what
    // triggers StartCommand, and with it the managers' initialisation.
    injectionBinder().Get<StartSignal>().Dispatch();
    engine::Log::Info("MainContext -> Launch -> StartSignal dispatched");
}

void MainContext::LogAppQuit() {
    // MainContextRoot calls this when the application quits. TryGet and the null check let a
    // context without an EventsManager skip the event, so quitting does not depend on analytics
    // being bound.
    if (auto* events = injectionBinder().TryGet<EventsManager>()) events->LogAppQuit();
}

void MainContext::BindOptions() {
    // Without an options root no options are bound from here. StartCommand allows for absent ones:
    // it asks for PlayerOptions and RemoteConfigOptions with TryGet, and skips linking the weapons
    // to their balance when either is null.
    if (optionsRoot) optionsRoot->BindOptions(injectionBinder());
}

void MainContext::BindModel() {
    // Registered under the interface, so classes must ask for IGameModel; this line gives
    // GameModel no binding under its own name.
    injectionBinder().BindSingleton<IGameModel, GameModel>();
}

// A line here makes a manager available for injection; its Init call, where the start-up table has
// one, is made later by StartCommand in a different order. CurrencyManager, for example, is bound
// fourth but is the thirteenth entry in that table, after the pools. A new manager that has to be
// initialised at start therefore needs a line in both places.
void MainContext::BindManagers() {
    auto& in = injectionBinder();
    // In this order: TouchManager, CoroutineExecutor, PrefabsManager, CurrencyManager, StatesManager,
    // StatsHelper, DataManager, HapticManager, DebuggerWrapper, EventsManager, AdsManager, NetworkManager,
    // DateManager, WiringBridge, IAPManager, OptimizationManager, SoundsManager, HintsManager,
    // ViewsManager, TimeManager, CharacterPhrasesManager, CurrenciesPool, EnemiesPool, BulletsPool,
    // FxPool, SoundsPool.
    in.BindSingleton<TouchManager>();
    in.BindSingleton<CoroutineExecutor>();
    in.BindSingleton<PrefabsManager>();
    in.BindSingleton<CurrencyManager>();
    in.BindSingleton<StatesManager>();
    in.BindSingleton<StatsHelper>();
    in.BindSingleton<DataManager>();
    in.BindSingleton<HapticManager>();
    in.BindSingleton<EventsManager>();
    // Bound although its entry in the start-up table has no action, so StartCommand makes no Init
    // call on it.
    in.BindSingleton<AdsManager>();
    in.BindSingleton<NetworkManager>();
    in.BindSingleton<DateManager>();
    in.BindSingleton<WiringBridge>();
    in.BindSingleton<OptimizationManager>();
    in.BindSingleton<SoundsManager>();
    in.BindSingleton<HintsManager>();
    in.BindSingleton<ViewsManager>();
    in.BindSingleton<TimeManager>();
    in.BindSingleton<CharacterPhrasesManager>();
    in.BindSingleton<CurrenciesPool>();
    in.BindSingleton<EnemiesPool>();
    in.BindSingleton<BulletsPool>();
    in.BindSingleton<FxPool>();
    in.BindSingleton<SoundsPool>();
    // The process-wide random source (seeded by the program), for classes that inject it.
    in.BindValue<RandomService>(RandomService::Shared());
    in.BindValue<BattleSounds>(battleSounds);
    ConnectBattleSounds();
}

// The battle names its sounds by their type names; they play through the sounds manager, looked up
// when first used (after every binding is made).
void MainContext::ConnectBattleSounds() {
    // Captures this and resolves the manager at each call, so the callbacks can be set while
    // bindings are still being made. They hold a plain pointer to the context and must not be
    // called after it is destroyed.
    auto sounds = [this] { return &injectionBinder().Get<SoundsManager>(); };
    // Turns a name into a sound type, and an unknown name into a logged error and an empty result.
    // The three callbacks that take a name go through it, and each has to deal with the empty case
    // itself.
    auto typeOf = [](std::string_view name) {
        auto type = SoundTypeFromName(name);
        if (!type) Debugger::LogError("SoundsManager -> Can't find sound for type: " + std::string(name));
        return type;
    };
    // Both helper lambdas are captured by value, because they are locals of this method and the
    // callbacks are called after it has returned. An unknown name plays nothing.
    battleSounds.playByType = [sounds, typeOf](std::string_view name, const glm::vec3& at) {
        if (auto type = typeOf(name)) sounds()->PlayByTypeAt(*type, at);
    };
    battleSounds.createUniqueSoundId = [sounds, typeOf](std::string_view name,
                                                        engine::Handle<engine::GameObject> target) {
        // A name without a type yields BattleSounds::NoSound, and the target's handle is then not
        // resolved at all. With a known type the handle is resolved now, when the id is created,
        // and not when the sound is later played by that id.
        auto type = typeOf(name);
        return type ? sounds()->CreateUniqueSoundId(*type, target.Get()) : BattleSounds::NoSound;
    };
    battleSounds.createSingletonSoundId = [sounds, typeOf](std::string_view name) {
        // Ends in the same manager call as the callback above, but with a null target and true as
        // the third argument; those two arguments are all that sets the two kinds of id apart
        // here.
        auto type = typeOf(name);
        return type ? sounds()->CreateUniqueSoundId(*type, nullptr, true) : BattleSounds::NoSound;
    };
    // The three id callbacks pass the id on without a check, so a NoSound from a failed creation
    // reaches the manager unless the caller holds it back.
    battleSounds.playById = [sounds](int id) { sounds()->PlayById(id); };
    battleSounds.stopById = [sounds](int id) { sounds()->StopById(id); };
    battleSounds.releaseById = [sounds](int id) { sounds()->ReleaseById(id); };
}

// Holds the signals that reach their listeners directly, without a command. Signals that start a
// command are bound in BindCommands instead; OnPlayerAttackedSignal is the exception and appears
// in both. A new signal needs a line in one of the two methods before other classes can have it
// injected from this context.
void MainContext::BindSignals() {
    auto& in = injectionBinder();
    in.BindSignal<OnTouchBeganSignal>();
    in.BindSignal<OnTouchMovedSignal>();
    in.BindSignal<OnTouchEndSignal>();
    in.BindSignal<EnemyDeadSignal>();
    in.BindSignal<OnCurrencyAmountUpdatedSignal>();
    in.BindSignal<StartAttackSignal>();
    in.BindSignal<OnPlayerCampAttackedSignal>();
    in.BindSignal<StartStateWinEffectSignal>();
    in.BindSignal<OnPlayerAttackedSignal>();
    in.BindSignal<OnEnemyUnfollowPlayerSignal>();
    in.BindSignal<ShowUpgradeTowerPopupSignal>();
    in.BindSignal<HideUpgradeTowerPopupSignal>();
    in.BindSignal<ShowUpgradeCampPopupSignal>();
    in.BindSignal<HideUpgradeCampPopupSignal>();
    in.BindSignal<PlayerStatsUpdatedSignal>();
    in.BindSignal<CampStatsUpdatedSignal>();
    in.BindSignal<KillAllEnemiesSignal>();
    in.BindSignal<StartStateLoseEffectSignal>();
    in.BindSignal<SpawnCampTowerPointsSignal>();
    in.BindSignal<PlayerXpUpdatedSignal>();
    in.BindSignal<WaveStartedSignal>();
    in.BindSignal<WaveEnemySpawnedSignal>();
    in.BindSignal<WaveFinishedSignal>();
    in.BindSignal<AttackFinishedSignal>();
    in.BindSignal<RespawnPlayerSignal>();
    in.BindSignal<LevelPlayStartSignal>();
    in.BindSignal<LevelPlayEndSignal>();
    in.BindSignal<StartUpgradeTutorialSignal>();
    in.BindSignal<WeaponUpgradedSignal>();
    in.BindSignal<FlagCapturingAllowedSignal>();
    in.BindSignal<SetHintDirectionSignal>();
    in.BindSignal<DisableHintDirectionSignal>();
    in.BindSignal<NavigationHintUsed>();
    in.BindSignal<DefendersStageSignal>();
    in.BindSignal<OnCurrencyAddedSignal>();
    in.BindSignal<OnPlayerCampHealthChangeSignal>();
    in.BindSignal<OfferAppliedSignal>();
    in.BindSignal<FirstPurchaseSignal>();
    in.BindSignal<OfferTimerEndSignal>();
    in.BindSignal<TowerUpgradedSignal>();
    in.BindSignal<ShowFlyingCurrencyEffectSignal>();
    in.BindSignal<HideUiSignal>();
    in.BindSignal<ShowUiSignal>();
    in.BindSignal<TimeSpeedChangedSignal>();
    in.BindSignal<OnPlayerDeadSignal>();
    in.BindSignal<OnCampDamagedSignal>();
    in.BindSignal<StartWeaponTrialSignal>();
    in.BindSignal<StopWeaponTrialSignal>();
    in.BindSignal<WeaponSelectSignal>();
    in.BindSignal<ForceWinLevelSignal>();
    in.BindSignal<ForceWinStageSignal>();
    in.BindSignal<ForceWinWaveSignal>();
    in.BindSignal<NextTrackSignal>();
    in.BindSignal<ToggleUiSignal>();
    in.BindSignal<SellAllStateTowersSignal>();
    in.BindSignal<OnSceneViewLoadedSignal>();
    in.BindSignal<OnSceneViewUnloadingStartedSignal>();
    in.BindSignal<OnSceneViewUnloadedSignal>();
    // Outside the catalogue: the tower buy popup's request, which the popup manager answers.
    in.BindSignal<ShowTowerBuyPopupSignal>();
}

// The first type of a pair is the view, the second the mediator that goes with it. A new view that
// needs a mediator must get a line here, and whatever that mediator injects must be bound by one
// of the other methods.
void MainContext::BindMediators() {
    auto& mb = mediationBinder();
    // One line a pair, in the table's order.
    mb.Bind<PlayerCharacterView, PlayerCharacterMediator>();
    mb.Bind<TowerPointView, TowerPointMediator>();
    mb.Bind<CampTowerPointView, CampTowerPointMediator>();
    mb.Bind<BulletView, BulletMediator>();
    mb.Bind<CurrencyContainerView, CurrencyContainerMediator>();
    mb.Bind<EnemiesStateView, EnemiesStateMediator>();
    mb.Bind<AttackPointView, AttackPointMediator>();
    mb.Bind<PlayerCampView, PlayerCampMediator>();
    mb.Bind<EnemyBarrackView, EnemyBarrackMediator>();
    mb.Bind<EnemyView, EnemyMediator>();
    mb.Bind<PlaneEnemyView, PlaneEnemyMediator>();
    mb.Bind<SpiderEnemyView, SpiderEnemyMediator>();
    mb.Bind<TowerView, TowerMediator>();
    mb.Bind<FlameTowerView, FlameTowerMediator>();
    mb.Bind<MachineGunView, MachineGunMediator>();
    mb.Bind<ShotgunTowerView, ShotgunTowerMediator>();
    mb.Bind<FreezeTowerView, FreezeTowerMediator>();
    mb.Bind<AcidTowerView, AcidTowerMediator>();
    mb.Bind<CurrencyAmountTextView, CurrencyAmountTextMediator>();
    mb.Bind<UICanvasView, UICanvasMediator>();
    mb.Bind<PlayButtonView, PlayButtonMediator>();
    mb.Bind<TowerUpgradePopupView, TowerUpgradePopupMediator>();
    mb.Bind<CampUpgradePopupView, CampUpgradePopupMediator>();
    mb.Bind<PlayerUpgradePopupView, PlayerUpgradePopupMediator>();
    mb.Bind<XpTextView, XpTextMediator>();
    mb.Bind<PlayerXpBarView, PlayerXpBarMediator>();
    mb.Bind<StateWinPopupView, StateWinPopupMediator>();
    mb.Bind<StateLosePopupView, StateLosePopupMediator>();
    mb.Bind<PausePopupView, PausePopupMediator>();
    mb.Bind<NoConnectionPopupView, NoConnectionPopupMediator>();
    mb.Bind<BasicTutorialEffectView, BasicTutorialEffectMediator>();
    mb.Bind<WavesProgressBarView, WavesProgressBarMediator>();
    mb.Bind<AvoidCollisionView, AvoidCollisionMediator>();
    mb.Bind<NewWeaponPopupView, NewWeaponPopupMediator>();
    mb.Bind<HintDirectionArrowView, HintDirectionArrowMediator>();
    mb.Bind<SoundsButtonView, SoundsButtonMediator>();
    mb.Bind<VibrationsButtonView, VibrationsButtonMediator>();
    mb.Bind<EarnedCoinsFxView, EarnedCoinsFxMediator>();
    mb.Bind<EnemyOffscreenIndicatorView, EnemyOffscreenIndicatorMediator>();
    mb.Bind<CampOffscreenIndicatorView, CampOffscreenIndicatorMediator>();
    mb.Bind<MusicButtonView, MusicButtonMediator>();
    mb.Bind<FlyingCurrencyView, FlyingCurrencyMediator>();
    mb.Bind<HandTutorialView, HandTutorialMediator>();
    mb.Bind<TowerBuyPopupView, TowerBuyPopupMediator>();
    mb.Bind<JoystickView, JoystickMediator>();
    mb.Bind<PauseButtonView, PauseButtonMediator>();
    mb.Bind<RewardedCoinsButtonView, RewardedCoinsButtonMediator>();
    mb.Bind<UpgradePlayerButtonView, UpgradePlayerButtonMediator>();
    mb.Bind<TimeSpeedButtonView, TimeSpeedButtonMediator>();
    mb.Bind<ShopButtonView, ShopButtonMediator>();
    mb.Bind<StateWinEffectView, StateWinEffectMediator>();
    mb.Bind<StateLoseEffectView, StateLoseEffectMediator>();
    mb.Bind<UpgradeTutorialEffectView, UpgradeTutorialEffectMediator>();
}

void MainContext::BindCommands() {
    auto& cb = commandBinder();
    // Once::Yes limits the command to the first dispatch, so a second StartSignal in the same
    // context would not run the whole initialisation again. A new context makes the binding
    // afresh.
    cb.Bind<StartSignal, StartCommand>(di::Once::Yes);
    // One line a pair, in the table's order (di::Once::Yes for the five once-only commands). A signal
    // whose command is not built yet is still bound, so that its senders and listeners work.
    auto& in = injectionBinder();
    // The limit holds for each context: dispatching the signal again after a won region does not
    // run the command a second time.
    cb.Bind<ProcessLevelStartSignal, ProcessLevelStartCommand>(di::Once::Yes);
    // Every time, not once: each region won in a session is reported.
    cb.Bind<ProcessStateWinSignal, ProcessLevelWinCommand>();
    // Once is enough here, since a lost region leads to a new context, and that context's
    // MapBindings makes this binding again.
    cb.Bind<ProcessStateLoseSignal, ProcessStateLoseCommand>(di::Once::Yes);
    cb.Bind<SpawnEnemySignal, SpawnEnemyCommand>();
    cb.Bind<SpawnBulletSignal, SpawnBulletCommand>();
    cb.Bind<SpawnDamageFxSignal, SpawnDamageFxCommand>();
    cb.Bind<DefenceEnemyAttackedSignal, DefenceEnemyAttackedCommand>();
    cb.Bind<SpawnExplosionFxSignal, SpawnExplosionFxCommand>();
    cb.Bind<SpawnCurrencySignal, SpawnCurrencyCommand>();
    cb.Bind<ReviveBaseSignal, ReviveBaseCommand>();
    cb.Bind<SetPauseGameSignal, SetPauseGameCommand>();
    cb.Bind<AddPlayerXpSignal, AddPlayerXpCommand>();
    cb.Bind<ResetPlayerProgressSignal, ResetPlayerProgressCommand>();
    cb.Bind<TryShowRateUsSignal, TryShowRateUsCommand>();
    cb.Bind<ShowFlagDirectionSignal, ShowFlagDirectionCommand>();
    // StartCommand fetches this signal in Inject and dispatches it as the last but one entry of
    // its table, after the Init calls listed there, so the command can count on those managers
    // being initialised.
    cb.Bind<CheckAnyStartMessagesToShowSignal, CheckAnyStartMessagesToShowCommand>();
    cb.Bind<ShowUpgradeTutorialWhenPossibleSignal, ShowUpgradeTutorialCommand>();
    // BindSignals has already bound this signal for its listeners; this line adds a command to it,
    // limited to the first dispatch in a context.
    cb.Bind<OnPlayerAttackedSignal, ProcessPlayerAttackedCommand>(di::Once::Yes);
    cb.Bind<ShowLuckyShotSignal, ShowLuckyShotCommand>();
    cb.Bind<ProcessRemoteConfigInitedSignal, ProcessRemoteConfigInitedCommand>();
    // Like ApplyOfferSignal and ApplySubscriptionSignal below, this goes through the injection
    // binder: a dispatch runs no command, and only code that listens to the signal reacts.
    in.BindSignal<TryShowOfferPopupSignal>();
    cb.Bind<CheckIntersTimerShowingSignal, CheckIntersTimerShowingCommand>();
    in.BindSignal<ApplyOfferSignal>();
    in.BindSignal<ApplySubscriptionSignal>();
}
