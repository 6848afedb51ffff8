/*
 * Marks the level lost in the model before the view's sequence begins, so that every later step of
 * the sequence already finds the loss recorded.
 */
#include "battle/effects/StateLoseEffectMediator.h"

#include "core/model/IGameModel.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"

void StateLoseEffectMediator::Inject(di::Injector& in) {
    model = &in.Get<IGameModel>();
    startLoseEffect = &in.Get<StartStateLoseEffectSignal>();
}

void StateLoseEffectMediator::OnRegister() {
    onStartLoseEffect = startLoseEffect->AddListener([this] {
        model->SetIsLevelLose(true);
        View().StartLoseEffect();
    });
}
