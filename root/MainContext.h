// The game's one context: binds the options, the model, the managers and pools, the signals, the
// view-to-mediator pairs and the signal-to-command pairs, then dispatches StartSignal.
#pragma once
#include "battle/common/BattleSounds.h"
#include "di/Context.h"

class OptionsRoot;

class MainContext : public di::Context {
public:
    MainContext(engine::GameObject* contextView, OptionsRoot* optionsRoot);

    // Sends the quit event to analytics.
    void LogAppQuit();

protected:
    void MapBindings() override;
    void Launch() override;

private:
    void BindOptions();
    void BindModel();
    void BindManagers();
    void BindSignals();
    void BindMediators();
    void BindCommands();
    void ConnectBattleSounds();

    OptionsRoot* optionsRoot;
    // The battle's view of the sounds manager.
    BattleSounds battleSounds;
};
