// The player's camp: enemy hits and bullets lower its health (kept in the save); at zero it falls and the
// region's lose sequence starts. The hero repairs it, and once it is whole upgrades it, by standing still
// on it and paying coins one payment at a time. It also places the camp's tower points.
#pragma once
#include <string>
#include <vector>

#include "core/context/BaseView.h"
#include "core/model/IPlayerCamp.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
class ParticleSystem;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine
class HitpointsBar;
class ITriggerEventsListener;
class TriggerEventsSender;
class DataManager;
class StatsHelper;
class StatesManager;
class CurrencyManager;
class CurrenciesPool;
class HapticManager;
class PlayerOptions;
class CommonOptions;
class RemoteConfigOptions;
class IGameModel;
class BattleSounds;
class EventsManager;
struct OnPlayerCampHealthChangeSignal;
struct OnCampDamagedSignal;
struct StartStateLoseEffectSignal;

class PlayerCampView : public BaseView, public IPlayerCamp {
public:
    static constexpr const char* LevelTextFormat = "等级 {0}";
    static constexpr float kSmallestPositiveFloat = 1.401298e-45f;

    // Editor data.
    HitpointsBar* hitpointsBar = nullptr;
    engine::ui::Image* fillProgress = nullptr;
    std::vector<TriggerEventsSender*> triggerEventsSenders;
    std::vector<engine::Transform*> towerPoints;
    engine::Transform* payTarget = nullptr;
    engine::Transform* damageAnimTransform = nullptr;
    engine::ui::Text* coinsText = nullptr;
    engine::ui::Text* levelText = nullptr;
    engine::GameObject* repairIcon = nullptr;
    engine::GameObject* upgradeIcon = nullptr;
    engine::ParticleSystem* healFx = nullptr;
    std::vector<engine::ParticleSystem*> upgradeFxs;
    engine::Transform* upgradeTriggerTransform = nullptr;
    float pointShowingTime = 0.4f;
    float textScalingTime = 0.12f;
    float damageScalingTime = 0.08f;
    float damageScalingAmount = 0.92f;
    float payDelayTime = 0.6f;
    float paymentTimeOut = 0.05f;
    // "{0}" is the camp's stage, counted from 1.
    std::string levelTextFormat = LevelTextFormat;

    bool IsPayAllowed = true;

    engine::Event<> OnCampUpgradeSignal;
    engine::Event<> OnCampFullHealedSignal;

    void Inject(di::Injector& in) override;
    void OnViewDestroy() override;

    // IPlayerCamp
    bool IsDestroyed() const override { return isDestroyed; }
    void SetDestroyed(bool value) { isDestroyed = value; }
    virtual void LockPaymentForTime(float time);

    void Init(ITriggerEventsListener& listener);
    void UpdateStats();
    void UpdateCoinsText();
    void UpdateUpgradeButtonState();
    void ApplyDamage(float damage);
    void Revive();
    void SetHealthBarShown(bool shown);
    void SetFillProgress(float fill);

    // The payment of one streak step; `soft` is the wallet's soft balance.
    int PaymentAmount(int soft) const;
    void StartCoinPayingSequence(int amount);
    void ProcessCoinPaid(int amount);

    bool IsFullHealth() const;
    int FullRepairPrice() const;
    float MaxHitPoints() const { return maxHitPoints; }
    float HitPoints() const;
    const std::string& CoinsText() const;

private:
    void ShowHealth();

    DataManager* dataManager = nullptr;
    StatsHelper* statsHelper = nullptr;
    StatesManager* statesManager = nullptr;
    CurrenciesPool* coinsPool = nullptr;
    HapticManager* haptics = nullptr;
    PlayerOptions* playerOptions = nullptr;
    CommonOptions* commonOptions = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    IGameModel* model = nullptr;
    BattleSounds* sounds = nullptr;
    EventsManager* events = nullptr;
    OnPlayerCampHealthChangeSignal* healthChanged = nullptr;
    OnCampDamagedSignal* campDamaged = nullptr;
    StartStateLoseEffectSignal* startStateLoseEffect = nullptr;

    bool isDestroyed = false;
    float maxHitPoints = 0.f;
    float defaultCoinsTextScale = 1.f;
    int healSoundId = -1;
    tween::Sequence damageSequence;
    tween::Sequence payLockingSequence;
    tween::Tweener textTweener;
};
