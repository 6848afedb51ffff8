// Shows the lucky-shot effect over the hero; it destroys itself when it has played.
#pragma once
#include "core/signals/Signals.h"
#include "di/Command.h"

struct BattleOptions;
class PrefabsManager;

class ShowLuckyShotCommand : public di::Command<ShowLuckyShotSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    BattleOptions* options = nullptr;
    PrefabsManager* prefabs = nullptr;
};
