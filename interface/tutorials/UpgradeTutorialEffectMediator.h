// Runs the upgrade tutorial: it stops the game and uncovers the player-upgrade button, follows the player
// into the upgrade popup and uncovers its weapon upgrade control, and ends when a weapon is upgraded
// (saved as done; play goes on). It never holds the game: when no weapon upgrade can be paid for, or a
// stage has no control to uncover, it does not start (the upgrade button comes in all the same), and
// when the popup closes without an upgrade it ends unsaved and play goes on.
#pragma once
#include "core/context/BaseMediator.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "interface/tutorials/UpgradeTutorialEffectView.h"

class IGameModel;
class DataManager;
class CurrencyManager;
class StatsHelper;
class PlayerOptions;
class RemoteConfigOptions;
class AdsManager;
class SceneViewInfo;
struct StartUpgradeTutorialSignal;
struct WeaponUpgradedSignal;
struct OnSceneViewLoadedSignal;
struct OnSceneViewUnloadingStartedSignal;

class UpgradeTutorialEffectMediator : public BaseMediator<UpgradeTutorialEffectView> {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void StartTutorial();
    bool IsRunning() const { return running; }
    int Stage() const { return currentTutorialStage; }
    bool AnyWeaponUpgradeAffordable() const;

private:
    void ProcessPopupLoaded(SceneViewInfo& info);
    void ProcessPopupUnloading(SceneViewInfo& info);
    engine::Routine FollowIntoPopup(SceneViewInfo* info);
    engine::Routine ShowWhenTheButtonIs();
    void End(bool upgraded);
    void BringInButton();
    bool IsDone() const;

    IGameModel* model = nullptr;
    DataManager* dataManager = nullptr;
    CurrencyManager* currency = nullptr;
    StatsHelper* stats = nullptr;
    PlayerOptions* playerOptions = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    AdsManager* ads = nullptr;
    StartUpgradeTutorialSignal* startTutorial = nullptr;
    WeaponUpgradedSignal* weaponUpgraded = nullptr;
    OnSceneViewLoadedSignal* popupLoaded = nullptr;
    OnSceneViewUnloadingStartedSignal* popupUnloading = nullptr;
    engine::ScopedConnection onStart, onLoaded, onUnloading, onUpgraded;
    int currentTutorialStage = 0;
    bool running = false;
};
