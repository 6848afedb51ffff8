// Runs once per context when it starts: links the weapons to their balance records and initialises the
// managers in their fixed order, then asks for the start messages.
#pragma once
#include "core/signals/Signals.h"
#include "di/Command.h"

class DataManager;
class PrefabsManager;
class DateManager;
class CurrenciesPool;
class EnemiesPool;
class BulletsPool;
class FxPool;
class SoundsPool;
class SoundsManager;
class HintsManager;
class StatesManager;
class CurrencyManager;
class OptimizationManager;
class PlayerOptions;
class RemoteConfigOptions;

class StartCommand : public di::Command<StartSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    void InitDataFromRemoteConfig();

    DataManager* dataManager = nullptr;
    PrefabsManager* prefabsManager = nullptr;
    DateManager* dateManager = nullptr;
    CurrenciesPool* coinsPool = nullptr;
    EnemiesPool* enemiesPool = nullptr;
    BulletsPool* bulletsPool = nullptr;
    FxPool* fxPool = nullptr;
    SoundsPool* soundsPool = nullptr;
    SoundsManager* soundsManager = nullptr;
    HintsManager* hintsManager = nullptr;
    StatesManager* statesManager = nullptr;
    CurrencyManager* currencyManager = nullptr;
    OptimizationManager* optimizationManager = nullptr;
    PlayerOptions* playerOptions = nullptr;
    RemoteConfigOptions* remoteConfigOptions = nullptr;
    CheckAnyStartMessagesToShowSignal* checkAnyStartMessagesToShowSignal = nullptr;
};
