#include "root/StartCommand.h"

#include "core/balance/WeaponInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/services/OptimizationManager.h"
#include "core/debug/Debugger.h"
#include "core/hints/HintsManager.h"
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
#include "core/services/DateManager.h"
#include "core/sounds/SoundsManager.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"

void StartCommand::Inject(di::Injector& in) {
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
    statesManager = &in.Get<StatesManager>();
    currencyManager = &in.Get<CurrencyManager>();
    optimizationManager = &in.Get<OptimizationManager>();
    playerOptions = in.TryGet<PlayerOptions>();
    remoteConfigOptions = in.TryGet<RemoteConfigOptions>();
    checkAnyStartMessagesToShowSignal = &in.Get<CheckAnyStartMessagesToShowSignal>();
}

void StartCommand::Execute() {
    InitDataFromRemoteConfig();
    SaveSystem::Init();
    dataManager->Init();
    prefabsManager->Init();
    dateManager->Init();
    coinsPool->Init();
    enemiesPool->Init();
    bulletsPool->Init();
    fxPool->Init();
    soundsPool->Init();
    currencyManager->Init();
    statesManager->Init();
    optimizationManager->Init();
    soundsManager->Init();
    hintsManager->Init();
    checkAnyStartMessagesToShowSignal->Dispatch();
}

void StartCommand::InitDataFromRemoteConfig() {
    if (!playerOptions || !remoteConfigOptions) return;
    const auto& records = remoteConfigOptions->WeaponInfos();
    for (WeaponInfo* weapon : playerOptions->Weapons) {
        if (!weapon) continue;
        bool found = false;
        for (const auto& record : records)
            if (record.Id == weapon->Id) {
                weapon->BalanceInfo = record;
                found = true;
                break;
            }
        if (!found)
            Debugger::LogError("StartCommand -> InitDataFromRemoteConfig -> No remote weapon info for Id: " +
                               weapon->Id);
    }
}
