#include "core/start/WiringBridge.h"

#include "core/analytics/ClasterEventsManager.h"
#include "core/save/DataManager.h"
#include "core/services/CoroutineExecutor.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "sdk/remote/RemoteConfig.h"

WiringBridge::~WiringBridge() {
    sdkInitialized.Disconnect();
    if (Instance == this) Instance = nullptr;
    // The milestone component outlives this context; it must not keep this context's data manager.
    if (ClasterEventsManager::Instance) ClasterEventsManager::Instance->ReleaseDataManager(dataManager);
}

void WiringBridge::Inject(di::Injector& in) {
    executor = &in.Get<CoroutineExecutor>();
    dataManager = &in.Get<DataManager>();
    applyOffer = &in.Get<ApplyOfferSignal>();
    remoteConfigInited = &in.Get<ProcessRemoteConfigInitedSignal>();
}

void WiringBridge::Init() {
    Instance = this;
    // Checked here rather than in the routine, so that a ready configuration is reported during start-up.
    if (sdk::RemoteConfig::IsInitialized())
        OnRemoteConfigReady();
    else
        sdkInitialized = sdk::RemoteConfig::Initialized().Connect([this] { OnRemoteConfigReady(); });
    executor->StartCoroutine(InitRoutine());
}

engine::Routine WiringBridge::InitRoutine() {
    co_await engine::EndOfFrame{};
    // The local store is initialised here once it exists.
}

void WiringBridge::OnRemoteConfigReady() {
    sdkInitialized.Disconnect();
    remoteConfigInited->Dispatch();
}

void WiringBridge::ApplyOffer(const std::string& offerId) {
    applyOffer->Dispatch(offerId);
}
