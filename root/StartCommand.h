// Runs once per context when it starts: links the weapons to their balance records and initialises the
// managers in their fixed order (the table in StartCommand.cpp), then asks for the start messages and
// hands the milestone-events component the new data.
#pragma once
#include <functional>
#include <span>
#include <string_view>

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
class CharacterPhrasesManager;
class StatesManager;
class CurrencyManager;
class OptimizationManager;
class PlayerOptions;
class RemoteConfigOptions;
class WiringBridge;
class CoroutineExecutor;
// The table of steps, defined beside the command.
struct StartSteps;

class StartCommand : public di::Command<StartSignal> {
public:
    struct Step {
        const char* name;
        // Empty while the manager it initialises is not part of the game yet.
        void (*run)(StartCommand&);
    };
    // The start-up order, one entry a step.
    static std::span<const Step> Steps();
    // Tests: told the name of every step as it runs.
    static inline std::function<void(std::string_view)> OnStep;

    void Inject(di::Injector& in) override;
    void Execute() override;

private:
    friend struct StartSteps;
    void InitDataFromRemoteConfig();
    void InitClasterEvents();

    CoroutineExecutor* executor = nullptr;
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
    CharacterPhrasesManager* phrasesManager = nullptr;
    StatesManager* statesManager = nullptr;
    WiringBridge* wiringBridge = nullptr;
    CurrencyManager* currencyManager = nullptr;
    OptimizationManager* optimizationManager = nullptr;
    PlayerOptions* playerOptions = nullptr;
    RemoteConfigOptions* remoteConfigOptions = nullptr;
    CheckAnyStartMessagesToShowSignal* checkAnyStartMessagesToShowSignal = nullptr;
};

struct StartSteps {
    static const StartCommand::Step table[];
};
