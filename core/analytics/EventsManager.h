// The one place where the game reports what the player does: design events (a name and its values joined
// by ":"), the SDK's level and progression events, with durations from per-id start times.
#pragma once
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/SaveEnums.h"
#include "core/services/DateManager.h"
#include "core/types/CurrencyType.h"

namespace di {
class Injector;
}
class DataManager;
class StatesManager;
class StatsHelper;
class CurrencyManager;

class EventsManager {
public:
    enum class WaveStatus { Start, Complete, Fail };

    void Inject(di::Injector& in);

    void TrackEvent(std::string_view text);

    void LogLevelStart();
    void LogLevelWin();
    void LogLevelFail();
    void LogPlayerLevelup();
    void LogAppQuit();
    void LogWaveEvent(WaveStatus status);
    void LogFlagCapturingAllowed();
    // The hero's life cycle and the lost popup.
    void LogPlayerDie();
    void LogPlayerRespawn();
    void LogReviveButtonClick();
    void LogReviveFinished();
    // A reward asked for by a video (the doubled win reward, the rewarded coins) and its granting.
    void LogRewardedCoinsClick(int coins);
    void LogRewardedCoinsDone(int coins);
    void LogPlayerUpgradePopupOpened();
    void LogTimeSpeedChange(float speed, float seconds);
    // The camp and the tower points.
    void LogCampDestroyed();
    void LogCampHealed(int hp, int campLevel);
    void LogCampUpgraded(int campLevel);
    // A stage climbed (tower-kind name, stage) or a first tower built (point id, tower id).
    void LogTowerUpgraded(const std::string& first, const std::string& second);
    // The hero's upgrade screen and the new weapon popup (level: the stage or the weapon's new level).
    void LogPlayerUpgradeBought(int level);
    void LogPlayerUpgradeRewardedBought(int level);
    void LogWeaponUpgradeBought(const std::string& weaponId, int level);
    void LogWeaponUpgradeRewardedBought(const std::string& weaponId, int level);
    void LogHardWeaponUnlock(const std::string& weaponId);
    void LogHardWeaponUpgrade(const std::string& weaponId, int level);
    void LogNewWeaponUpgrade(const std::string& weaponId, int level);
    // A wallet change: with an item it is sent at once; without, summed per flow and currency and sent at
    // most every 5 s of game time.
    void LogCurrencyFlowEvent(bool source, CurrencyType currency, int amount, const std::string& itemType,
                              const std::string& itemId);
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
    void AppendDefaultPlayerArguments(std::string& out, bool withPlayerLevel) const;

private:
    DataManager* data = nullptr;
    StatesManager* states = nullptr;
    StatsHelper* stats = nullptr;
    std::map<std::string, DateManager::DateTime, std::less<>> progressionEventStartDates;
    std::string lastLoggedEventName;
    // The texts of the battle's frequent events (level-ups, collected coins), written into the same
    // strings each time so that they keep their room.
    std::string eventText, logLine;
    struct CurrencyFlowCachedData {
        bool Source;
        CurrencyType Currency;
        int CachedAmount;
        float LastSendingTime;
    };
    std::vector<CurrencyFlowCachedData> CachedCurrencyFlows;
};
