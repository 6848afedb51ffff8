// Player milestones (every fifth rewarded video or region won, ...): a counter per kind in the saved data,
// sent as a design and an attribution event when it reaches a milestone. One component per process, on
// an object of its own that outlives the contexts; each new context hands it its data manager.
#pragma once
#include <string>

#include "core/save/SaveEnums.h"
#include "engine/Component.h"

class DataManager;

class ClasterEventsManager : public engine::Component {
public:
    static inline ClasterEventsManager* Instance = nullptr;
    static constexpr int EventsSendingAmountStep = 5;

    void Init(DataManager* dataManager);
    void SetDataManager(DataManager* dataManager) { this->dataManager = dataManager; }
    // The context that owned `old` is going: the manager holds no data until the next one arrives.
    void ReleaseDataManager(const DataManager* old) {
        if (dataManager == old) dataManager = nullptr;
    }
    DataManager* GetDataManager() const { return dataManager; }

    // Advances the counter (setAmount < 0) or sets it, saves, and sends the milestone it reaches.
    void ProcessClasterEvent(ClasterEventType type, int setAmount);
    static bool IsValidSedindingEventAmount(int amount) { return amount % EventsSendingAmountStep == 0; }
    const std::string& LastEvent() const { return eventString; }

    void OnDestroy() override;

private:
    DataManager* dataManager = nullptr;
    std::string eventString;
};
