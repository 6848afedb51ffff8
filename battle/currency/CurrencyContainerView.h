// A pile of currency on the ground: it scatters one coin per unit of its amount, and once the hero or the
// driving camp touches it (after a short lock) every coin flies to the hero's coin target. The first
// coin to arrive announces the collection, for which the mediator credits the whole amount.
#pragma once
#include <vector>

#include "battle/currency/ICurrencyContainer.h"
#include "di/View.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/anim/AnimationCurve.h"
#include "core/services/MinMax.h"
#include "tween/Tweens.h"

namespace engine {
class Transform;
class GameObject;
} // namespace engine
class ITriggerEventsListener;
class TriggerEventsSender;
class CommonOptions;
class CurrenciesPool;
class HapticManager;
class OptimizationManager;
class RandomService;

class CurrencyContainerView : public di::View, public ICurrencyContainer {
public:
    // The shortest flight a coin takes, so that a curve reading 0 or less never divides by it.
    static constexpr float MinFlightTime = 0.05f;

    // Editor data.
    TriggerEventsSender* eventsSender = nullptr;
    float spawnRadius = 1.2f;
    MinMaxFloat minMaxFallingTime{0.3f, 0.6f};
    float initLockingTime = 0.5f;
    engine::AnimationCurve timeDistanceCurve = engine::AnimationCurve::Linear(0.f, 0.25f, 20.f, 0.8f);
    MinMaxFloat timeErrorMinMax{-0.2f, 0.2f};

    engine::Event<> OnCurrencyCollected;

    void Inject(di::Injector& in) override;
    void OnViewDestroy() override;

    void Init(ITriggerEventsListener& listener);
    void ProcessCurrencyCollected(engine::Transform* target);
    bool IsCollectingLocked() const { return collectingLocked; }
    bool IsCollected() const { return isCollected; }
    std::size_t CoinsCount() const { return currencyObjects.size(); }

    // ICurrencyContainer
    CurrencyType Type() const override { return type; }
    void SetType(CurrencyType value) override { type = value; }
    int CurrencyAmount() const override { return amount; }
    void SetCurrencyAmount(int value) override { amount = value; }
    bool IsTutorial() const override { return tutorial; }
    void SetIsTutorial(bool value) override { tutorial = value; }

private:
    void LockCollecting();
    void OnCoinArrived(engine::GameObject* coin);

    CommonOptions* commonOptions = nullptr;
    CurrenciesPool* coinsPool = nullptr;
    HapticManager* haptics = nullptr;
    OptimizationManager* optimization = nullptr;
    RandomService* random = nullptr;

    CurrencyType type = CurrencyType::Soft;
    int amount = 0;
    bool tutorial = false;
    bool collectingLocked = false;
    engine::small_blocks::Vector<engine::Handle<engine::GameObject>> currencyObjects;
    int launchedCurrencies = 0;
    int collectedCurrencies = 0;
    bool isCollected = false;
    tween::Sequence lockSequence;
    tween::LocalMoves falling; // the coins' falls from the pile's top to where they lie
};
