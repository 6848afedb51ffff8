// Shows the lucky-shot effect over the hero; it destroys itself when it has played.
#pragma once
#include "core/signals/Signals.h"
#include "di/Command.h"

class CommonOptions;
class PrefabsManager;

class ShowLuckyShotCommand : public di::Command<ShowLuckyShotSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    CommonOptions* commonOptions = nullptr;
    PrefabsManager* prefabs = nullptr;
};
