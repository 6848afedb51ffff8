// Starts the lost sequence when the camp is destroyed.
#pragma once
#include "battle/effects/StateLoseEffectView.h"
#include "core/context/BaseMediator.h"
#include "engine/Event.h"

struct StartStateLoseEffectSignal;

class StateLoseEffectMediator : public BaseMediator<StateLoseEffectView> {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    // The listener captures this mediator, so it must not outlive the registration.
    void OnRemove() override { onStartLoseEffect.Disconnect(); }

private:
    // Inject fills both pointers, and OnRegister uses the signal at once, so it has to run second.
    IGameModel* model = nullptr;
    StartStateLoseEffectSignal* startLoseEffect = nullptr;
    engine::ScopedConnection onStartLoseEffect;
};
