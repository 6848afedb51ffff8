// Runs the camp: hits from enemies, repair and upgrade payments of a hero standing still on it, the
// recorded upgrades, revive and region win, the camp's tower points and its saved place on the road.
#pragma once
#include "battle/camp/PlayerCampView.h"
#include "core/context/BaseMediator.h"
#include "core/services/ITriggerEventsListener.h"
#include "engine/Event.h"

class DataManager;
class StatsHelper;
class StatesManager;
class CurrencyManager;
class HintsManager;
class NavigationHint;
class PrefabsManager;
class EventsManager;
class IGameModel;
class CommonOptions;
class RemoteConfigOptions;
struct OnPlayerCampAttackedSignal;
struct ProcessStateWinSignal;
struct LevelPlayStartSignal;
struct SpawnCampTowerPointsSignal;
struct ReviveBaseSignal;
struct CampStatsUpdatedSignal;

// The view's Init hands this object to its trigger senders, which is why the mediator is itself
// the listener.
class PlayerCampMediator : public BaseMediator<PlayerCampView>, public ITriggerEventsListener {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    // Enter reacts to enemies, while stay and exit react to the hero.
    void OnTriggerEnterSent(engine::Collider& other) override;
    void OnTriggerStaySent(engine::Collider& other) override;
    void OnTriggerExitSent(engine::Collider& other) override;

    void ProcessCampAttacked(float damage);
    void ProcessCampUpgrade();
    void ProcessCampFullHealed();
    void SpawnCampTowerPoints();
    float CurrentDelayTime() const { return currentDelayTime; }

private:
    // True while the base has never been recorded as healed and the enemy region number is above
    // 0.
    bool HintApplies() const;
    void ResetPayDelay();
    void PlaceAtSavedPosition();

    DataManager* dataManager = nullptr;
    StatsHelper* statsHelper = nullptr;
    StatesManager* statesManager = nullptr;
    CurrencyManager* currencyManager = nullptr;
    // May stay null, as may events, commonOptions and remoteConfig.
    HintsManager* hintsManager = nullptr;
    PrefabsManager* prefabs = nullptr;
    EventsManager* events = nullptr;
    IGameModel* model = nullptr;
    CommonOptions* commonOptions = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    OnPlayerCampAttackedSignal* campAttacked = nullptr;
    ProcessStateWinSignal* processStateWin = nullptr;
    LevelPlayStartSignal* levelPlayStart = nullptr;
    SpawnCampTowerPointsSignal* spawnCampTowerPoints = nullptr;
    ReviveBaseSignal* reviveBase = nullptr;
    CampStatsUpdatedSignal* campStatsUpdated = nullptr;

    // Looked up once in OnRegister; null without a hints manager or when it has no HealBase hint.
    NavigationHint* navigationHint = nullptr;
    // Seconds the hero has stood still on the pad. It goes back to 0 when the hero leaves, when
    // the camp becomes whole and after an upgrade.
    float currentDelayTime = 0.f;
    // Their handlers capture this mediator, so OnRemove disconnects them all.
    engine::ScopedConnection onAttacked, onWin, onPlayStart, onSpawnPoints, onRevive, onStats, onUpgrade, onHealed;
};
