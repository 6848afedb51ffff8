// The mediators of the flying currency and of the gain counters: the first sends a burst on each
// ShowFlyingCurrencyEffectSignal and stops its bursts when it goes; each counter shows the gains of its
// own currency from OnCurrencyAddedSignal.
#pragma once
#include "core/context/BaseMediator.h"
#include "engine/Event.h"
#include "interface/effects/EarnedCoinsFxView.h"
#include "interface/effects/FlyingCurrencyView.h"

struct ShowFlyingCurrencyEffectSignal;
struct OnCurrencyAddedSignal;

class FlyingCurrencyMediator : public BaseMediator<FlyingCurrencyView> {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    ShowFlyingCurrencyEffectSignal* OnFlyingCurrencyReceived = nullptr;
    engine::ScopedConnection connection;
};

class EarnedCoinsFxMediator : public BaseMediator<EarnedCoinsFxView> {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    OnCurrencyAddedSignal* currencyAdded = nullptr;
    engine::ScopedConnection connection;
};
