/*
 * Turns game happenings into colon-joined event texts and passes them through TrackEvent to the
 * debug log and the analytics SDK. Inject supplies the sources of the level, wave and player
 * level; until it has run, those values read as 0. Events that come in pairs share a map of start
 * times: one method stores the time under an id, and a later one reads it and may erase it.
 * Currency changes arrive through a callback that Inject places in the wallet, and are either sent
 * at once or summed first.
 */
#include "core/analytics/EventsManager.h"

#include <algorithm>
#include <charconv>

#include "core/analytics/ClasterEventsManager.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/states/IEnemyState.h"
#include "engine/ui/TextFormat.h"
#include "core/states/StatesManager.h"
#include "core/stats/StatsHelper.h"
#include "di/Injector.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "sdk/analytics/Analytics.h"

void EventsManager::Inject(di::Injector& in) {
    data = &in.Get<DataManager>();
    states = &in.Get<StatesManager>();
    stats = &in.Get<StatsHelper>();
    // The wallet is optional: without one, no currency flow is reported from here. The callback
    // captures this object, so it must not be called after this object is gone.
    if (auto* wallet = in.TryGet<CurrencyManager>())
        wallet->Links().logCurrencyFlow = [this](bool source, CurrencyType type, int amount,
                                                 const std::string& itemType, const std::string& itemId) {
            LogCurrencyFlowEvent(source, type, amount, itemType, itemId);
        };
}

namespace {
const char* CurrencyTypeName(CurrencyType type) {
    switch (type) {
    case CurrencyType::Soft:
        return "Soft";
    case CurrencyType::Hard:
        return "Hard";
    case CurrencyType::Ticket:
        return "Ticket";
    }
    return "";
}

void AppendNumber(std::string& out, long long value) {
    // The longest 64-bit value takes 20 characters with its sign, so 24 are enough. to_chars
    // writes no terminator, which is why the length comes from the returned pointer.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}
} // namespace

void EventsManager::TrackEvent(std::string_view text) {
    // The text must not be a view into logLine, because this assignment overwrites it before the
    // text is appended. LogPlayerLevelup therefore builds its text in eventText, a separate
    // string.
    logLine.assign("Logging event: ");
    logLine += text;
    Debugger::Log(logLine);
    sdk::Analytics::DesignEvent(text, 0.f);
}

int EventsManager::Level() const {
    return states ? states->CurrentEnemyStateNum() : 0;
}

// Looks only at the last saved state and uses its count only if its id matches the current enemy
// state. If the last entry is "state_3" with 4 waves done, the result is 4 while state_3 is
// current and 0 once state_4 is.
int EventsManager::GetLastWaveNumber() const {
    if (!data || !data->HasSaveInfo()) return 0;
    const auto& saved = data->GetSaveInfo().SavedStates;
    if (saved.empty() || !states || !states->CurrentEnemyState()) return 0;
    return saved.back().Id == states->CurrentEnemyState()->Id() ? saved.back().DoneWavesCount : 0;
}

int EventsManager::PlayerLevel() const {
    return stats ? stats->GetCurrentPlayerXpLevel() : 0;
}

// At level 3 with player level 5 and 2 towers this gives "3:5:2", or "3:2" without the player
// level, so the tower count moves one place forward.
std::string EventsManager::GetDefaultLevelArguments(bool withPlayerLevel) const {
    std::string text = std::to_string(Level());
    if (withPlayerLevel) text += ":" + std::to_string(PlayerLevel());
    return text + ":" + std::to_string(data ? data->GetPlayerTowersCount() : 0);
}

std::string EventsManager::GetDefaultPlayerArguments(bool withPlayerLevel) const {
    std::string text;
    AppendDefaultPlayerArguments(text, withPlayerLevel);
    return text;
}

// Appends to the caller's string, so that LogPlayerLevelup can reuse eventText without temporary
// strings. Level 3, last wave 4 and player level 5 add "3:4:5".
void EventsManager::AppendDefaultPlayerArguments(std::string& out, bool withPlayerLevel) const {
    AppendNumber(out, Level());
    out += ':';
    AppendNumber(out, GetLastWaveNumber());
    if (withPlayerLevel) {
        out += ':';
        AppendNumber(out, PlayerLevel());
    }
}

void EventsManager::SaveProgressionEventStartTime(const std::string& id) {
    // A repeated start overwrites the earlier time, so durations count from the latest start.
    progressionEventStartDates[id] = DateManager::DeviceNow();
}

// A start less than a second ago also gives 0, so callers can't tell it from a missing start.
// Fractions are cut off: 2.9 seconds count as 2.
int EventsManager::GetProgressionEventDuration(const std::string& id, bool remove) {
    auto it = progressionEventStartDates.find(id);
    if (it == progressionEventStartDates.end()) {
        Debugger::Log("Trying to get progression event without event start date. Id: " + id);
        return 0;
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(DateManager::DeviceNow() - it->second).count();
    if (remove) progressionEventStartDates.erase(it);
    return static_cast<int>(seconds);
}

void EventsManager::LogLevelStart() {
    sdk::Analytics::LevelStarted(Level());
    TrackEvent("level_start:" + GetDefaultLevelArguments(true));
    SaveProgressionEventStartTime("level_start");
    engine::Log::Error("关卡开始");
    // The publisher's statistics (level, level start) join here with the publisher layer.
}

void EventsManager::LogLevelWin() {
    sdk::Analytics::LevelCompleted(Level());
    // Winning or failing ends the level's timing, so the start time is erased here. A duration
    // asked for afterwards is 0 until LogLevelStart stores a new one.
    const int seconds = GetProgressionEventDuration("level_start", true);
    TrackEvent("level_win:" + GetDefaultLevelArguments(true) + ":" + std::to_string(seconds));
    engine::Log::Error("关卡胜利");
    // The publisher's statistics (level finished) join here with the publisher layer.
}

void EventsManager::LogLevelFail() {
    sdk::Analytics::LevelFailed(Level());
    engine::Log::Error("关卡失败");
    // The publisher's statistics (level failed) join here with the publisher layer.
    const int seconds = GetProgressionEventDuration("level_start", true);
    // Unlike the win event, this one leaves out the player level and adds the last wave. Level 3
    // with 2 towers, wave 4 and 75 seconds gives "level_fail:3:2:4:75".
    TrackEvent("level_fail:" + GetDefaultLevelArguments(false) + ":" + std::to_string(GetLastWaveNumber()) +
               ":" + std::to_string(seconds));
}

void EventsManager::LogPlayerLevelup() {
    eventText.assign("player_levelup:");
    AppendDefaultPlayerArguments(eventText, true);
    TrackEvent(eventText);
}

void EventsManager::LogAppQuit() {
    TrackEvent("app_quit:" + std::to_string(Level()) + ":" + std::to_string(GetLastWaveNumber()) + ":" +
               lastLoggedEventName);
}

void EventsManager::LogWaveEvent(WaveStatus status) {
    const std::string head =
        "wave:" + std::to_string(Level()) + ":" + std::to_string(GetLastWaveNumber()) + ":";
    if (status == WaveStatus::Start) {
        SaveProgressionEventStartTime("wave");
        TrackEvent(head + "Start");
        return;
    }
    const char* name = status == WaveStatus::Complete ? "Complete" : "Fail";
    // The start time is kept, so another ending of the same wave is measured from the same start;
    // the next Start replaces it.
    const int seconds = GetProgressionEventDuration("wave", false);
    // A duration of 0 is left out altogether: "wave:3:4:Complete:12" after 12 seconds, but
    // "wave:3:4:Complete" if no start is known or less than a second has passed.
    TrackEvent(seconds > 0 ? head + name + ":" + std::to_string(seconds) : head + name);
}

void EventsManager::LogFlagCapturingAllowed() {
    TrackEvent("capturing_allowed:" + GetDefaultLevelArguments(true));
}

void EventsManager::LogPlayerDie() {
    TrackEvent("player_die:" + GetDefaultPlayerArguments(true));
}

void EventsManager::LogPlayerRespawn() {
    // The level is still running after a respawn, so its start time must stay for LogLevelWin or
    // LogLevelFail to use.
    const int seconds = GetProgressionEventDuration("level_start", false);
    TrackEvent("player_respawn:" + GetDefaultLevelArguments(true) + ":" + std::to_string(seconds));
}

// Opens the pair that LogReviveFinished closes. Both use the id "revive_button", which has to
// match for the duration to be found.
void EventsManager::LogReviveButtonClick() {
    SaveProgressionEventStartTime("revive_button");
    TrackEvent("revive_button:" + GetDefaultPlayerArguments(false) + ":Start");
    sdk::Analytics::ProgressionEvent(sdk::ProgressionStatus::Start, "revive_button", 0);
}

void EventsManager::LogReviveFinished() {
    const int seconds = GetProgressionEventDuration("revive_button", true);
    TrackEvent("revive_button:" + GetDefaultPlayerArguments(false) + ":" + std::to_string(seconds) +
               ":Complete");
    sdk::Analytics::ProgressionEvent(sdk::ProgressionStatus::Complete, "revive_button", 0);
}

// Starts the timing that LogRewardedCoinsDone ends. If the reward is never granted, the start time
// stays in the map until the next click overwrites it.
void EventsManager::LogRewardedCoinsClick(int coins) {
    SaveProgressionEventStartTime("add_money_button");
    TrackEvent("add_money_button:" + GetDefaultPlayerArguments(false) + ":" + std::to_string(coins) +
               ":Start");
    sdk::Analytics::ProgressionEvent(sdk::ProgressionStatus::Start, "add_money_button", coins);
}

void EventsManager::LogRewardedCoinsDone(int coins) {
    const int seconds = GetProgressionEventDuration("add_money_button", true);
    TrackEvent("add_money_button:" + GetDefaultPlayerArguments(false) + ":" + std::to_string(coins) + ":" +
               std::to_string(seconds) + ":Complete");
    sdk::Analytics::ProgressionEvent(sdk::ProgressionStatus::Complete, "add_money_button", coins);
}

void EventsManager::LogPlayerUpgradePopupOpened() {
    TrackEvent("upgrade_button:" + GetDefaultPlayerArguments(true));
}

void EventsManager::LogTimeSpeedChange(float speed, float seconds) {
    TrackEvent("time_change:" + GetDefaultPlayerArguments(false) + ":" + engine::ui::ToText(speed) + ":" +
               engine::ui::ToText(seconds));
}

void EventsManager::LogCampDestroyed() {
    TrackEvent("camp_destroy:" + GetDefaultPlayerArguments(true));
}

void EventsManager::LogCampHealed(int hp, int campLevel) {
    TrackEvent("base_heal:" + GetDefaultPlayerArguments(false) + ":" + std::to_string(hp) + ":" +
               std::to_string(campLevel));
}

void EventsManager::LogCampUpgraded(int campLevel) {
    TrackEvent("base_upgrade:" + GetDefaultPlayerArguments(true) + ":" + std::to_string(campLevel));
}

void EventsManager::LogTowerUpgraded(const std::string& first, const std::string& second) {
    TrackEvent("tower_buy:" + first + ":" + second);
}

void EventsManager::LogPlayerUpgradeBought(int level) {
    // "Player" stands where LogWeaponUpgradeBought puts the weapon id, so both kinds of purchase
    // share one event name and layout. At level 3, wave 4, buying level 7 gives
    // "upgrade_buy:3:4:Player:7".
    TrackEvent("upgrade_buy:" + GetDefaultPlayerArguments(false) + ":Player:" + std::to_string(level));
}

void EventsManager::LogPlayerUpgradeRewardedBought(int level) {
    TrackEvent("upgrade_ad:" + GetDefaultPlayerArguments(false) + ":Player:" + std::to_string(level));
}

void EventsManager::LogWeaponUpgradeBought(const std::string& weaponId, int level) {
    TrackEvent("upgrade_buy:" + GetDefaultPlayerArguments(false) + ":" + weaponId + ":" +
               std::to_string(level));
}

void EventsManager::LogWeaponUpgradeRewardedBought(const std::string& weaponId, int level) {
    TrackEvent("upgrade_ad:" + GetDefaultPlayerArguments(false) + ":" + weaponId + ":" +
               std::to_string(level));
}

void EventsManager::LogHardWeaponUnlock(const std::string& weaponId) {
    TrackEvent("hard_weapon_unlock:" + GetDefaultPlayerArguments(false) + ":" + weaponId);
}

void EventsManager::LogHardWeaponUpgrade(const std::string& weaponId, int level) {
    TrackEvent("hard_weapon_upgrade:" + GetDefaultPlayerArguments(false) + ":" + weaponId + ":" +
               std::to_string(level));
}

void EventsManager::LogNewWeaponUpgrade(const std::string& weaponId, int level) {
    TrackEvent("new_weapon_upgrade:" + GetDefaultPlayerArguments(false) + ":" + weaponId + ":" +
               std::to_string(level));
}

void EventsManager::LogClasterEvent(ClasterEventType type, int amount) {
    // A negative amount adds one to the counter and any other value replaces it. With no live
    // instance, the call does nothing.
    if (auto* milestones = ClasterEventsManager::Instance) milestones->ProcessClasterEvent(type, amount);
}

void EventsManager::LogCurrencyFlowEvent(bool source, CurrencyType currency, int amount,
                                         const std::string& itemType, const std::string& itemId) {
    const std::string_view flow = source ? "Source" : "Sink";
    const std::string_view name = CurrencyTypeName(currency);
    // Only fills logLine, so that the item branch can still append its type and id before the line
    // is logged.
    auto logResource = [&](int total) {
        logLine.assign("Resource event: ");
        logLine.append(name).append(" ").append(flow).append(" ");
        AppendNumber(logLine, total);
    };
    // Both item texts are needed for sending at once. If either is empty, the change joins the
    // summed flow and the other text is not reported.
    if (!itemType.empty() && !itemId.empty()) {
        logResource(amount);
        logLine.append(" ").append(itemType).append(" ").append(itemId);
        Debugger::Log(logLine);
        sdk::Analytics::ResourceEvent(source, name, amount, itemType, itemId);
        return;
    }
    const float now = engine::Time::time;
    auto it = std::find_if(CachedCurrencyFlows.begin(), CachedCurrencyFlows.end(),
                           [&](const auto& c) { return c.Source == source && c.Currency == currency; });
    // The first change of a flow starts its 5 second window instead of being sent straight away.
    // The iterator must be taken from insert, since growing the vector invalidates the old one.
    if (it == CachedCurrencyFlows.end())
        it = CachedCurrencyFlows.insert(CachedCurrencyFlows.end(), {source, currency, 0, now});
    it->CachedAmount += amount;
    // The time is checked only when a change arrives, so a sum waits for the next change of the
    // same flow and currency. With 10 at 0 s, 5 at 3 s and 2 at 6 s, the third call sends 17; at
    // exactly 5 s nothing is sent yet.
    if (now - it->LastSendingTime > 5.f) {
        logResource(it->CachedAmount);
        Debugger::Log(logLine);
        sdk::Analytics::ResourceEvent(source, name, it->CachedAmount, "", "");
        // The entry stays with a zero sum, so there is never more than one per flow and currency.
        it->CachedAmount = 0;
        it->LastSendingTime = now;
    }
}
