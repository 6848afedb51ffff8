/*
 * Starts the game's services by walking one static table of named steps. Inject resolves the
 * pointers first; Execute then runs the entries from top to bottom, handing each the command
 * itself, whose private members the table can reach because StartSteps is a friend. Keep the order
 * when editing the table: SaveSystem comes before DataManager, PrefabsManager before the pools,
 * and the start messages are asked for after the Init calls.
 */
#include "root/StartCommand.h"

#include "core/analytics/ClasterEventsManager.h"
#include "core/balance/WeaponInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/hints/HintsManager.h"
#include "interface/phrases/CharacterPhrasesManager.h"
#include "core/options/PlayerOptions.h"
#include "core/pools/BulletsPool.h"
#include "core/pools/CurrenciesPool.h"
#include "core/pools/EnemiesPool.h"
#include "core/pools/FxPool.h"
#include "core/pools/SoundsPool.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveSystem.h"
#include "core/services/CoroutineExecutor.h"
#include "core/services/DateManager.h"
#include "core/services/OptimizationManager.h"
#include "core/sounds/SoundsManager.h"
#include "core/start/WeaponBalanceLink.h"
#include "core/start/WiringBridge.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

using C = StartCommand;

// The start-up order. A manager that is not part of the game yet keeps its line with an empty action,
// so that joining it is a one-line change in its place.
const C::Step StartSteps::table[] = {
    {"InitDataFromRemoteConfig", [](C& c) { c.InitDataFromRemoteConfig(); }},
    {"SaveSystem.Init", [](C&) { SaveSystem::Init(); }},
    {"DataManager.Init", [](C& c) { c.dataManager->Init(); }},
    {"PrefabsManager.Init", [](C& c) { c.prefabsManager->Init(); }},
    {"DateManager.Init", [](C& c) { c.dateManager->Init(); }},
    {"CoinsPool.Init", [](C& c) { c.coinsPool->Init(); }},
    {"EnemiesPool.Init", [](C& c) { c.enemiesPool->Init(); }},
    {"BulletsPool.Init", [](C& c) { c.bulletsPool->Init(); }},
    {"FxPool.Init", [](C& c) { c.fxPool->Init(); }},
    {"SoundsPool.Init", [](C& c) { c.soundsPool->Init(); }},
    {"DebuggerWrapper.Init", nullptr},
    {"CharacterPhrasesManager.Init", [](C& c) { c.phrasesManager->Init(); }},
    {"CurrencyManager.Init", [](C& c) { c.currencyManager->Init(); }},
    {"StatesManager.Init", [](C& c) { c.statesManager->Init(); }},
    {"AdsManager.Init", nullptr},
    {"WiringBridge.Init", [](C& c) { c.wiringBridge->Init(); }},
    {"OptimizationManager.Init", [](C& c) { c.optimizationManager->Init(); }},
    {"SoundsManager.Init", [](C& c) { c.soundsManager->Init(); }},
    {"HintsManager.Init", [](C& c) { c.hintsManager->Init(); }},
    {"CheckAnyStartMessagesToShowSignal", [](C& c) { c.checkAnyStartMessagesToShowSignal->Dispatch(); }},
    {"ClasterEventsManager", [](C& c) { c.InitClasterEvents(); }},
};

std::span<const StartCommand::Step> StartCommand::Steps() {
    return StartSteps::table;
}

// Must run before Execute, whose steps use these pointers without checking them, apart from the
// two options objects. The command owns none of them.
void StartCommand::Inject(di::Injector& in) {
    executor = &in.Get<CoroutineExecutor>();
    dataManager = &in.Get<DataManager>();
    prefabsManager = &in.Get<PrefabsManager>();
    dateManager = &in.Get<DateManager>();
    coinsPool = &in.Get<CurrenciesPool>();
    enemiesPool = &in.Get<EnemiesPool>();
    bulletsPool = &in.Get<BulletsPool>();
    fxPool = &in.Get<FxPool>();
    soundsPool = &in.Get<SoundsPool>();
    soundsManager = &in.Get<SoundsManager>();
    hintsManager = &in.Get<HintsManager>();
    phrasesManager = &in.Get<CharacterPhrasesManager>();
    statesManager = &in.Get<StatesManager>();
    wiringBridge = &in.Get<WiringBridge>();
    currencyManager = &in.Get<CurrencyManager>();
    optimizationManager = &in.Get<OptimizationManager>();
    // The two options objects may be absent, so TryGet may leave them null;
    // InitDataFromRemoteConfig checks for that.
    playerOptions = in.TryGet<PlayerOptions>();
    remoteConfigOptions = in.TryGet<RemoteConfigOptions>();
    checkAnyStartMessagesToShowSignal = &in.Get<CheckAnyStartMessagesToShowSignal>();
}

void StartCommand::Execute() {
    for (const Step& step : StartSteps::table) {
        // Entries with no action, such as DebuggerWrapper.Init, are skipped before OnStep, so an
        // observer is not told their names.
        if (!step.run) continue;
        // Calling an empty std::function throws, and outside tests nobody may have set this one.
        if (OnStep) OnStep(step.name);
        step.run(*this);
    }
}

void StartCommand::InitDataFromRemoteConfig() {
    // The link needs both objects; with either missing the weapons stay unlinked and start-up goes
    // on.
    if (!playerOptions || !remoteConfigOptions) return;
    LinkWeaponsToBalance(*playerOptions, *remoteConfigOptions);
}

void StartCommand::InitClasterEvents() {
    // The component may already exist from an earlier context, since a lost region builds a new
    // one. It then only needs this context's DataManager in place of the old one, and no second
    // object is created.
    if (auto* existing = ClasterEventsManager::Instance) {
        existing->SetDataManager(dataManager);
        return;
    }
    auto* object = engine::GameObject::Create("ClasterEventsManager");
    object->AddComponent<ClasterEventsManager>().Init(dataManager);
}
