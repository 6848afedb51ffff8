/*
 * Keeps a running count per event type inside the save record and reports a count to analytics
 * when it lands on a multiple of EventsSendingAmountStep. Init must claim Instance and supply a
 * data manager before ProcessClasterEvent can count. Each new count is stored and saved before the
 * decision to send it.
 */
#include "core/analytics/ClasterEventsManager.h"

#include "core/debug/Debugger.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "sdk/analytics/Analytics.h"

namespace {
const char* Prefix(ClasterEventType type) {
    switch (type) {
    case ClasterEventType::RV_Watched:
        return "RV_watched";
    case ClasterEventType::IS_Watched:
        return "IS_watched";
    case ClasterEventType::LevelAchieved:
        return "Level_achieved";
    case ClasterEventType::Retention:
        return "Retention";
    case ClasterEventType::SessionTime:
        return "Session_time";
    }
    return "";
}
} // namespace

void ClasterEventsManager::Init(DataManager* manager) {
    // A second component destroys its own object and leaves the first one's data manager
    // untouched.
    if (Instance && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    dataManager = manager;
    engine::DontDestroyOnLoad(&gameObject());
    // The session-time and retention routines start here once their milestones are reported.
}

void ClasterEventsManager::OnDestroy() {
    // A duplicate turned away by Init must not clear the pointer to the live instance.
    if (Instance == this) Instance = nullptr;
}

void ClasterEventsManager::ProcessClasterEvent(ClasterEventType type, int setAmount) {
    if (!dataManager || !dataManager->HasSaveInfo()) {
        Debugger::LogError("ClasterEventsManager -> ProcessClasterEvent -> No saved data");
        return;
    }
    auto& counters = dataManager->GetSaveInfo().SavedClasterEvents;
    int& counter = counters[type];
    // From 4, an amount of -1 gives 5 and sends "RV_watched_5"; an amount of 7 stores 7 and sends
    // nothing.
    counter = setAmount < 0 ? counter + 1 : setAmount;
    const int c = counter;
    dataManager->CheckSaveInfo();
    dataManager->SaveToFile();
    if (type == ClasterEventType::Retention || type == ClasterEventType::SessionTime) return;
    if (!IsValidSedindingEventAmount(c)) return;
    eventString = std::string(Prefix(type)) + "_" + std::to_string(c);
    Debugger::Log("Logging event: " + eventString);
    sdk::Analytics::DesignEvent(eventString, 0.f);
    sdk::Analytics::AttributionEvent(eventString);
}
