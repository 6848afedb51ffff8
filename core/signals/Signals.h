// The signal catalogue: one class per game event, its payload in the template arguments. Every signal is
// a singleton of the context, so senders and listeners of one class share one instance.
#pragma once
#include <string>

#include "core/balance/ShowingOrderPopupCase.h"
#include "core/types/CurrencyType.h"
#include "di/Signal.h"

namespace engine {
class Transform;
}
class IEnemy;
class IEnemyState;
class ITowerPoint;
class IOffer;
class NavigationHint;
class SceneViewInfo;
struct WeaponTrialModel;
struct SpawnBulletModel;
struct SpawnEnemyModel;
struct SpawnDamageFxModel;
struct SpawnCurrencyModel;
struct SpawnExplosionFxModel;
struct ShowTowerBuyPopupModel;

// Start-up and region flow
struct StartSignal : di::Signal<> {};
struct CheckAnyStartMessagesToShowSignal : di::Signal<> {};
struct ProcessRemoteConfigInitedSignal : di::Signal<> {};
struct ProcessLevelStartSignal : di::Signal<> {};
struct StartAttackSignal : di::Signal<> {};
struct WaveStartedSignal : di::Signal<float, int> {}; // delay before the wave, enemy count
struct WaveEnemySpawnedSignal : di::Signal<> {};
struct WaveFinishedSignal : di::Signal<> {};
struct DefendersStageSignal : di::Signal<> {};
struct FlagCapturingAllowedSignal : di::Signal<> {};
struct ShowFlagDirectionSignal : di::Signal<> {};
struct AttackFinishedSignal : di::Signal<> {};
struct ProcessStateWinSignal : di::Signal<> {};
struct StartStateWinEffectSignal : di::Signal<IEnemyState&> {};
struct StartStateLoseEffectSignal : di::Signal<> {};
struct ProcessStateLoseSignal : di::Signal<> {};
struct ReviveBaseSignal : di::Signal<> {};
struct RespawnPlayerSignal : di::Signal<> {};
struct LevelPlayStartSignal : di::Signal<> {};
struct LevelPlayEndSignal : di::Signal<> {};
struct TryShowRateUsSignal : di::Signal<> {};
struct CheckIntersTimerShowingSignal : di::Signal<> {};
struct ResetPlayerProgressSignal : di::Signal<> {};
struct SpawnCampTowerPointsSignal : di::Signal<> {};

// Hero, camp, enemies and damage
struct EnemyDeadSignal : di::Signal<IEnemy&> {};
struct OnPlayerAttackedSignal : di::Signal<float, IEnemy&> {}; // damage, attacker
struct OnPlayerDeadSignal : di::Signal<> {};
struct OnPlayerCampAttackedSignal : di::Signal<float> {};
struct OnCampDamagedSignal : di::Signal<float> {}; // the camp's health left, as a fraction of its maximum (0..1)
struct OnPlayerCampHealthChangeSignal : di::Signal<float, float> {}; // current, maximum hit points
struct DefenceEnemyAttackedSignal : di::Signal<IEnemy&> {};
struct KillAllEnemiesSignal : di::Signal<> {};
struct TimeSpeedChangedSignal : di::Signal<> {};
struct PlayerStatsUpdatedSignal : di::Signal<> {};
struct CampStatsUpdatedSignal : di::Signal<> {};
// Tower-point id; tower id (tower-popup mode) or upgrade-stage name (stage mode).
struct TowerUpgradedSignal : di::Signal<const std::string&, const std::string&> {};
struct StartWeaponTrialSignal : di::Signal<const WeaponTrialModel&> {};
struct StopWeaponTrialSignal : di::Signal<> {};
struct WeaponSelectSignal : di::Signal<> {};
struct WeaponUpgradedSignal : di::Signal<const std::string&> {}; // weapon id
struct OnEnemyUnfollowPlayerSignal : di::Signal<IEnemy&> {};

// Spawning
struct SpawnBulletSignal : di::Signal<const SpawnBulletModel&> {};
struct SpawnEnemySignal : di::Signal<const SpawnEnemyModel&> {};
struct SpawnDamageFxSignal : di::Signal<const SpawnDamageFxModel&> {};
struct SpawnCurrencySignal : di::Signal<const SpawnCurrencyModel&> {};
struct ShowLuckyShotSignal : di::Signal<> {};
struct SpawnExplosionFxSignal : di::Signal<const SpawnExplosionFxModel&> {};

// Progression and wallet
struct AddPlayerXpSignal : di::Signal<float> {};
struct PlayerXpUpdatedSignal : di::Signal<> {};
struct OnCurrencyAmountUpdatedSignal : di::Signal<CurrencyType> {};
struct OnCurrencyAddedSignal : di::Signal<CurrencyType, int> {};
// Currency, amount, the start point of the effect (may be null).
struct ShowFlyingCurrencyEffectSignal : di::Signal<CurrencyType, int, engine::Transform*> {};

// Interface, popups and tutorials
struct SetPauseGameSignal : di::Signal<bool> {};
struct HideUiSignal : di::Signal<> {};
struct ShowUiSignal : di::Signal<> {};
struct OnSceneViewLoadedSignal : di::Signal<SceneViewInfo&> {};
struct OnSceneViewUnloadingStartedSignal : di::Signal<SceneViewInfo&> {};
struct OnSceneViewUnloadedSignal : di::Signal<SceneViewInfo&> {};
struct StartUpgradeTutorialSignal : di::Signal<> {};
struct ShowUpgradeTutorialWhenPossibleSignal : di::Signal<> {};
struct SetHintDirectionSignal : di::Signal<NavigationHint&> {};
struct DisableHintDirectionSignal : di::Signal<NavigationHint&> {};
struct NavigationHintUsed : di::Signal<const std::string&> {}; // hint id
struct ShowUpgradeTowerPopupSignal : di::Signal<ITowerPoint&> {};
struct HideUpgradeTowerPopupSignal : di::Signal<> {};
struct ShowUpgradeCampPopupSignal : di::Signal<> {};
struct HideUpgradeCampPopupSignal : di::Signal<> {};

// Offers
struct TryShowOfferPopupSignal : di::Signal<ShowingOrderPopupCase> {};
struct ApplyOfferSignal : di::Signal<const std::string&> {};   // offer id
struct OfferAppliedSignal : di::Signal<const std::string&> {}; // offer id
struct FirstPurchaseSignal : di::Signal<> {};
struct OfferTimerEndSignal : di::Signal<IOffer&> {};
struct ApplySubscriptionSignal : di::Signal<> {};

// Debug console
struct ForceWinLevelSignal : di::Signal<> {};
struct ForceWinStageSignal : di::Signal<> {};
struct ForceWinWaveSignal : di::Signal<> {};
struct SellAllStateTowersSignal : di::Signal<> {};
struct NextTrackSignal : di::Signal<> {};
struct ToggleUiSignal : di::Signal<> {};

// Touch
struct OnTouchBeganSignal : di::Signal<> {};
struct OnTouchMovedSignal : di::Signal<> {};
struct OnTouchEndSignal : di::Signal<> {};

// Requests outside the catalogue
// An empty point of the tower-info mode asks for the tower buy popup; the popup manager shows it.
struct ShowTowerBuyPopupSignal : di::Signal<const ShowTowerBuyPopupModel&> {};
