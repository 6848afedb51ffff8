// Credits a collected pile: the whole amount at once, saved, with the gain shown; a pile the tutorial
// dropped also marks the coin-collecting step done, before the coins are saved.
#pragma once
#include "battle/currency/CurrencyContainerView.h"
#include "core/services/ITriggerEventsListener.h"
#include "di/View.h"
#include "engine/Event.h"

class CurrencyManager;
class PlayerOptions;
class DataManager;

class CurrencyContainerMediator : public di::Mediator, public ITriggerEventsListener {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void OnTriggerEnterSent(engine::Collider& other) override { TryCollect(other); }
    void OnTriggerStaySent(engine::Collider& other) override { TryCollect(other); }
    void OnTriggerExitSent(engine::Collider&) override {}

    void ProcessCurrencyCollected();

private:
    CurrencyContainerView& View() const { return *static_cast<CurrencyContainerView*>(GetView()); }
    void TryCollect(engine::Collider& other);

    CurrencyManager* currencyManager = nullptr;
    PlayerOptions* playerOptions = nullptr;
    DataManager* dataManager = nullptr;
    engine::ScopedConnection onCollected;
};
