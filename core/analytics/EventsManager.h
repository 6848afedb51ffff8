// The one place where the game reports what the player does: design events (a name and its values joined
// by ":"), the SDK's level and progression events, with durations from per-id start times.
#pragma once
#include <chrono>
#include <map>
#include <string>
#include <string_view>

#include "core/save/SaveEnums.h"
#include "core/services/DateManager.h"

namespace di {
class Injector;
}
class DataManager;
class StatesManager;
class StatsHelper;

class EventsManager {
public:
    enum class WaveStatus { Start, Complete, Fail };

    void Inject(di::Injector& in);

    void TrackEvent(const std::string& text);

    void LogLevelStart();
    void LogLevelWin();
    void LogLevelFail();
    void LogPlayerLevelup();
    void LogAppQuit();
    void LogWaveEvent(WaveStatus status);
    void LogFlagCapturingAllowed();
    // The camp and the tower points.
    void LogCampDestroyed();
    void LogCampHealed(int hp, int campLevel);
    void LogCampUpgraded(int campLevel);
    // A stage climbed (tower-kind name, stage) or a first tower built (point id, tower id).
    void LogTowerUpgraded(const std::string& first, const std::string& second);
    // Forwards to the milestone events.
    void LogClasterEvent(ClasterEventType type, int amount);

    void SaveProgressionEventStartTime(const std::string& id);
    // Whole seconds since the id's start; 0 (logged) for an id never started.
    int GetProgressionEventDuration(const std::string& id, bool remove);

    int Level() const;
    int GetLastWaveNumber() const;
    int PlayerLevel() const;
    // "level[:player level]:towers"
    std::string GetDefaultLevelArguments(bool withPlayerLevel) const;
    // "level:last wave[:player level]"
    std::string GetDefaultPlayerArguments(bool withPlayerLevel) const;

private:
    DataManager* data = nullptr;
    StatesManager* states = nullptr;
    StatsHelper* stats = nullptr;
    std::map<std::string, DateManager::DateTime, std::less<>> progressionEventStartDates;
    std::string lastLoggedEventName;
};
