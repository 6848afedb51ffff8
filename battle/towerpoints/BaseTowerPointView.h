// A place on the map where the hero builds and upgrades a tower by standing still on it and paying
// coins. In stage mode it climbs a list of stages, each a price and the tower built; in tower-info mode
// an empty point asks for the buy popup and a standing tower is upgraded to its kind's next tower.
#pragma once
#include <string>
#include <vector>

#include "battle/towers/ITower.h"
#include "core/balance/BalanceRecords.h"
#include "core/context/BaseView.h"
#include "core/model/ITowerPoint.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/anim/AnimationCurve.h"
#include "tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine
class ITriggerEventsListener;
class TriggerEventsSender;
class TowerInfo;
class PlayerOptions;
class CommonOptions;
class RemoteConfigOptions;
class DataManager;
class CurrenciesPool;
class HapticManager;
class TimeManager;
class PrefabsManager;
class BattleSounds;
class EventsManager;
class TowerInfoPanel;

class BaseTowerPointView : public BaseView, public ITowerPoint {
public:
    // Editor data.
    engine::ui::Image* fillProgressBar = nullptr;
    engine::Transform* towersContainer = nullptr;
    engine::Transform* upgradeFxPoint = nullptr;
    engine::ui::Text* buildCoinsText = nullptr;
    engine::ui::Text* upgradeCoinsText = nullptr;
    engine::Transform* coinTarget = nullptr;      // where coins paid into an empty point fly
    engine::Transform* coinTargetTower = nullptr; // ... and while a tower stands
    TriggerEventsSender* upgradeTrigger = nullptr; // its parent is the visible upgrade button
    TriggerEventsSender* buildTrigger = nullptr;
    engine::AnimationCurve fillingCurve = engine::AnimationCurve::Linear(0.f, 0.f, 0.6f, 1.f);
    float scalingTime = 0.25f;
    float textScalingTime = 0.12f;
    std::vector<TowerUpgradingStageInfo> upgradingStages;
    int sellPrice = 0;
    float towerLookAheadDistance = 8.f;
    bool disableUpgrade = false;
    engine::GameObject* towerIcon = nullptr;
    std::vector<engine::GameObject*> buyCircleTrigger;
    std::vector<const TowerInfo*> pointStartTowers;
    TowerInfoPanel* towerInfoPanel = nullptr; // the tower's level, damage and fire rate over the point

    bool IsPayAllowed = true;
    bool useRandomSpecialTower = true;

    // Raised when a stage is built or a tower bought; heard by the mediator.
    engine::Event<> OnTowerUpgradedSignal;

    void Inject(di::Injector& in) override;
    void OnViewDestroy() override;
    // The info panel shows while the hero is near a point with a tower, turned to the camera.
    void LateUpdate() override;

    // ITowerPoint
    const std::string& Id() const override { return id; }
    const TowerInfo* CurrentTowerInfo() const override { return currentTowerInfo; }
    int CurrentUpgradingStageNum() const override { return currentUpgradingStageNum; }
    int CurrentUpgradePrice() const override { return currentUpgradePrice; }
    int SellPrice() const override { return sellPrice; }
    bool IsUpgradedToMax() const override;
    TowerUpgradingStageInfo CurrentUpgradingStage() const override;
    void BuildStartTower(const TowerInfo& info) override;
    void Upgrade() override;
    void Sell() override;

    void SetId(std::string value) { id = std::move(value); }
    bool IsTowerInfoMode() const;
    // A tower stands on the point (in either mode).
    bool HasTower() const override;
    ITower* CurrentTower() const { return currentTower.Get(); }
    // The full price of the next step: the stage's price, or the next tower's buy price.
    int FullUpgradePrice() const;

    // Stage mode: `stage` stages built, `savedPrice` still owed on the next one (0: none saved).
    virtual void Init(ITriggerEventsListener& listener, int stage, int savedPrice);
    // Tower-info mode: the standing tower (or none), `savedPrice` owed on its next tower.
    virtual void Init(ITriggerEventsListener& listener, const TowerInfo* tower, int savedPrice);
    virtual void DisableUpgradeButton();
    virtual void StartCoinPayingSequence(int amount);
    virtual void UpgradeToNextStage();
    virtual void ProcessCoinPaid(int amount);
    virtual void CreateStageTower(int stage);
    virtual void CreateStageTower(const TowerInfo& info);
    virtual void ResetFillingProgress();
    virtual void SetFillingProgress(float fill);
    virtual void InitCostText();
    virtual void InitNextTowerCostText();
    virtual void UpdateCoinsText();
    virtual void LockPaymentForTime(float time);
    // The panel's values: the built template's and the next one's (stage mode: the following stage's
    // template; tower-info mode: the next tower's).
    virtual void UpdateTowerInfoPanel(const std::string& templatePath, int stage);
    virtual void UpdateTowerInfoPanel(const std::string& templatePath, const TowerInfo& info);
    // The GetDPS of each stage's template.
    virtual void UpdateDPSes();
    std::vector<float> stageDPSes;
    const std::string& CoinsText() const;

private:
    void InitTriggers(ITriggerEventsListener& listener);
    void HideUpgradeTrigger();
    void ShowUpgradeTrigger();
    void PlaceTower(engine::GameObject* tower);
    void ShowTowerInfo(int level, const std::string& current, const std::string& next);
    std::string StageTemplatePath(int stage) const;
    void HideStandingTower();
    void PlayUpgradeFx();
    void ShowCoinsText(engine::ui::Text* text, int price);
    engine::GameObject* UpgradeButton() const;

    PlayerOptions* playerOptions = nullptr;
    CommonOptions* commonOptions = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    DataManager* dataManager = nullptr;
    CurrenciesPool* coinsPool = nullptr;
    HapticManager* haptics = nullptr;
    TimeManager* timeManager = nullptr;
    PrefabsManager* prefabs = nullptr;
    BattleSounds* sounds = nullptr;
    EventsManager* events = nullptr;

    std::string id;
    const TowerInfo* currentTowerInfo = nullptr;
    int currentUpgradingStageNum = 0;
    int currentUpgradePrice = 0;
    engine::Handle<ITower> currentTower;
    engine::Handle<engine::GameObject> currentTowerObject;
    engine::ui::Text* coinsText = nullptr;
    float defaultCoinsTextScale = 1.f;
    tween::Sequence payLockingSequence;
    tween::Tweener scalingTweener;
    tween::Tweener textTweener;
};
