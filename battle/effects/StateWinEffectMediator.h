// Starts the won sequence when a region's flag is captured and clears its fireworks when play resumes.
#pragma once
#include "battle/effects/StateWinEffectView.h"
#include "core/context/BaseMediator.h"
#include "engine/Event.h"

struct StartStateWinEffectSignal;
struct LevelPlayStartSignal;

class StateWinEffectMediator : public BaseMediator<StateWinEffectView> {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;
    void StartWinEffect(IEnemyState& state);

private:
    IGameModel* model = nullptr;
    StartStateWinEffectSignal* startWinEffect = nullptr;
    LevelPlayStartSignal* levelPlayStart = nullptr;
    engine::ScopedConnection onStartWinEffect;
    engine::ScopedConnection onLevelPlayStart;
};
