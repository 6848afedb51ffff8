/*
 * Links the currency signals to the two effect views. A mediator's Inject must run before its
 * OnRegister, which subscribes through the signal pointer found there; OnRemove drops the
 * subscription.
 */
#include "interface/effects/CurrencyEffectsMediators.h"

#include "core/signals/Signals.h"
#include "di/Injector.h"

void FlyingCurrencyMediator::Inject(di::Injector& in) {
    OnFlyingCurrencyReceived = &in.Get<ShowFlyingCurrencyEffectSignal>();
}

void FlyingCurrencyMediator::OnRegister() {
    connection = OnFlyingCurrencyReceived->AddListener(
        [this](CurrencyType type, int amount, engine::Transform* source) {
            View().SendCurrency(type, amount, source);
        });
}

void FlyingCurrencyMediator::OnRemove() {
    connection.Disconnect();
    View().StopSending();
}

void EarnedCoinsFxMediator::Inject(di::Injector& in) {
    currencyAdded = &in.Get<OnCurrencyAddedSignal>();
}

void EarnedCoinsFxMediator::OnRegister() {
    connection = currencyAdded->AddListener([this](CurrencyType type, int amount) {
        // Each counter hears the gains of all currencies, so those of another currency are dropped
        // here.
        if (type == View().currencyType) View().ShowAddedCurrency(amount);
    });
    View().Init();
}

void EarnedCoinsFxMediator::OnRemove() {
    connection.Disconnect();
}
