/*
 * Passes the win signal and the start of play on to the view, marking the level won in the model
 * before the sequence starts.
 */
#include "battle/effects/StateWinEffectMediator.h"

#include "core/model/IGameModel.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"

void StateWinEffectMediator::Inject(di::Injector& in) {
    model = &in.Get<IGameModel>();
    startWinEffect = &in.Get<StartStateWinEffectSignal>();
    levelPlayStart = &in.Get<LevelPlayStartSignal>();
}

void StateWinEffectMediator::OnRegister() {
    onStartWinEffect = startWinEffect->AddListener([this](IEnemyState& state) { StartWinEffect(state); });
    onLevelPlayStart = levelPlayStart->AddListener([this] { View().DeleteFireworks(); });
    // Loads the firework prefabs and takes the drive sound's id, both of which the view needs
    // before its first win sequence.
    View().Init();
}

void StateWinEffectMediator::OnRemove() {
    onStartWinEffect.Disconnect();
    onLevelPlayStart.Disconnect();
}

void StateWinEffectMediator::StartWinEffect(IEnemyState& state) {
    model->SetIsLevelWin(true);
    View().StartWinEffect(state);
}
