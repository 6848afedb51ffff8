// The context's door for code that lives outside it (store products): applies offers and hands out the
// data manager through the static Instance, the bridge of the newest context. At start-up it reports
// remote configuration as soon as it is ready and, a frame later, initialises the local store.
#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/Routine.h"

namespace di {
class Injector;
}
class CoroutineExecutor;
class DataManager;
struct ApplyOfferSignal;
struct ProcessRemoteConfigInitedSignal;

class WiringBridge {
public:
    static inline WiringBridge* Instance = nullptr;

    ~WiringBridge();
    void Inject(di::Injector& in);
    void Init();

    void ApplyOffer(const std::string& offerId);
    DataManager* GetDataManager() const { return dataManager; }

private:
    engine::Routine InitRoutine();
    void OnRemoteConfigReady();

    CoroutineExecutor* executor = nullptr;
    DataManager* dataManager = nullptr;
    ApplyOfferSignal* applyOffer = nullptr;
    ProcessRemoteConfigInitedSignal* remoteConfigInited = nullptr;
    // Held until the SDK reports or the context goes, whichever comes first.
    engine::ScopedConnection sdkInitialized;
};
