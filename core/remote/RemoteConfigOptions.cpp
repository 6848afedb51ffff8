/*
 * Decides for each tunable value whether the remote variable or the scene's value counts. Scalar
 * getters ask at every call, and a few of them also check the range and log a bad value. List
 * getters pass the remote JSON text through a ParsedListCache, which parses it once and otherwise
 * hands back the scene's list. The balance lists add a remembered answer on top, tied to the
 * configuration's revision, so that frequent reads skip the text lookup. ReadSceneData supplies
 * the fallbacks, and OnBinding publishes the object and warms the caches.
 */
#include "core/remote/RemoteConfigOptions.h"

#include "core/options/PairFields.h"
#include "core/remote/BalanceChecks.h"

#include "core/remote/DVR.h"
#include "core/remote/DebugFetchedConfig.h"
#include "di/Injector.h"
#include "sdk/remote/RemoteConfig.h"
#include <cmath>
#include <cstdio>
#include <optional>

using json::Field;

RemoteConfigOptions::~RemoteConfigOptions() {
    // Cleared only when it still points here: if another object has bound since, its pointer must
    // survive this one's destruction.
    if (Instance == this) Instance = nullptr;
}

void RemoteConfigOptions::OnBinding(di::Injector& binder) {
    Instance = this;
    binder.BindValue<RemoteConfigOptions>(*this);
    // Binding may come before remote configuration is ready. The getters then return scene lists
    // and leave their caches empty, so the remote text is still parsed at a later read.
    BuildCaches();
}

bool RemoteConfigOptions::IsReady() {
    return sdk::RemoteConfig::IsInitialized();
}

int RemoteConfigOptions::InterGlobalDelayTime() const {
    // Once ready, the scene's value no longer counts, even for a variable the service does not
    // set: DVR's own default applies then, here 120 and not interGlobalDelayTime. The other plain
    // getters below follow the same pattern.
    return IsReady() ? DVR::INTERSTITIAL_TIMER() : interGlobalDelayTime;
}
int RemoteConfigOptions::InterAfterRewardedDelayTime() const {
    return IsReady() ? DVR::INTERSTITIAL_AFTER_RV() : interAfterRewardedDelayTime;
}
int RemoteConfigOptions::InterTimerStartState() const {
    return IsReady() ? DVR::INTERSTITIAL_STATE_START() : interTimerStartState;
}
int RemoteConfigOptions::CompleteInterTimerStartState() const {
    return IsReady() ? DVR::COMPLETE_INTERSTITIAL_STATE_START() : completeInterTimerStartState;
}
namespace {
// A wait of the coins button's cycle: shorter than this (or not a number) would show and hide the
// button every frame; longer would not fit the float the cycle waits on.
constexpr double kMinCoinsButtonWait = 1.0;
constexpr double kMaxCoinsButtonWait = 1e6;

// Both bounds are included: 1 and 1e6 pass, while 0.5, NaN and the infinities fail.
bool SaneCoinsButtonWait(double seconds) {
    return std::isfinite(seconds) && seconds >= kMinCoinsButtonWait && seconds <= kMaxCoinsButtonWait;
}

std::string SecondsText(double seconds) {
    char text[32];
    // %g keeps six significant digits, so the upper bound prints as 1e+06. Two bad values that
    // differ only beyond those digits give the same text and count as one for the error report.
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// The remote wait when sane, else the scene's (or the least sane wait), with an error once per bad value.
double CoinsButtonWait(double remote, double scene, const char* variable,
                       std::optional<std::string>& reported) {
    if (SaneCoinsButtonWait(remote)) return remote;
    // The scene's wait has to pass the same test. With a remote 0.2 and a scene value of 30 the
    // result is 30; with a scene value of 0 it is 1.
    const double fallback = SaneCoinsButtonWait(scene) ? scene : kMinCoinsButtonWait;
    // Compared as text: a NaN never equals itself.
    if (const std::string text = SecondsText(remote); reported != text) {
        // Remembers the latest bad text, so the error is not repeated at each read while the value
        // stays the same. The callers pass mutable members, which lets their const getters record
        // it.
        reported = text;
        Debugger::LogError(std::string("RemoteConfigOptions -> ") + variable + " " + text + " is outside " +
                           SecondsText(kMinCoinsButtonWait) + ".." + SecondsText(kMaxCoinsButtonWait) +
                           " seconds; " + SecondsText(fallback) + " is used");
    }
    return fallback;
}
} // namespace

double RemoteConfigOptions::CoinsButtonShowingDelay() const {
    // Before remote configuration is ready the scene's value is returned as it stands, without the
    // range check.
    if (!IsReady()) return coinsButtonShowingDelay;
    // Zero is below the accepted minimum, so the always-shown mode has to be recognised before
    // CoinsButtonWait, which would report and replace it. With inflation on, a remote 0 does go
    // there and yields the scene's delay if that is within range, else 1.
    const double remote = DVR::COINS_BUTTON_SHOWING_DELAY();
    // 0 without inflation is the always-shown mode.
    if (remote == 0.0 && !CoinsRvInflation()) return remote;
    return CoinsButtonWait(remote, coinsButtonShowingDelay, "F_COINS_BUTTON_SHOWING_DELAY",
                           reportedCoinsButtonDelay);
}
double RemoteConfigOptions::CoinsButtonShowingTime() const {
    if (!IsReady()) return coinsButtonShowingTime;
    // Zero has no special meaning for the showing time, so it is replaced like other values below
    // 1.
    return CoinsButtonWait(DVR::COINS_BUTTON_SHOWING_TIME(), coinsButtonShowingTime,
                           "F_COINS_BUTTON_SHOWING_TIME", reportedCoinsButtonTime);
}
int RemoteConfigOptions::ShowRateUsAfterStateNumber() const {
    return IsReady() ? DVR::SHOW_RATEUS_STATE() : rateUsStateNum;
}
float RemoteConfigOptions::PlayerSpeedMultiplier() const {
    if (!IsReady()) return playerSpeedMultiplier;
    const int remote = DVR::PLAYER_SPEED_MULTIPLIER();
    // Whole multipliers from 1 to 10 pass; 0, negative numbers and 11 do not.
    if (remote > 0 && remote <= kMaxSpeedMultiplier) return static_cast<float>(remote);
    // Read on every call: the error is logged once per bad value.
    static std::optional<int> reported;
    // An empty optional differs from every int, so the first bad value is reported whatever it is.
    // Being static, the memory is shared by all objects of the class, unlike the coins button's
    // reports, which are members.
    if (reported != remote) {
        reported = remote;
        Debugger::LogError("RemoteConfigOptions -> PlayerSpeedMultiplier -> I_PLAYER_SPEED_MULTIPLIER " +
                           std::to_string(remote) + " is outside 1.." + std::to_string(kMaxSpeedMultiplier) +
                           "; 1 is used");
    }
    // A bad remote value gives 1 and not the scene's playerSpeedMultiplier, which counts only
    // before remote configuration is ready.
    return 1.f;
}
bool RemoteConfigOptions::EnableBanner() const {
    return IsReady() ? DVR::ENABLE_BANNER() : enableBanner;
}
bool RemoteConfigOptions::CoinsRvInflation() const {
    return IsReady() ? DVR::COINS_RV_INFLATION() : coinsRvInflation;
}
int RemoteConfigOptions::StarterPackShowingStateNum() const {
    return IsReady() ? DVR::STARTERPACK_SHOWING_STATE() : starterPackShowingStateNum;
}
bool RemoteConfigOptions::EnableIntersOnPlayerDeath() const {
    return IsReady() ? DVR::INTERSTITIAL_HERO_DEATH() : enableIntersOnPlayerDeath;
}
bool RemoteConfigOptions::EnableIntersOnCampDestroyed() const {
    return IsReady() ? DVR::INTERSTITIAL_BASE_DEATH() : enableIntersOnCampDestroyed;
}
bool RemoteConfigOptions::EnableIntersOnStateWinNoThanks() const {
    return IsReady() ? DVR::INTERSTITIAL_COMPLETE() : enableIntersOnStateWinNoThanks;
}
bool RemoteConfigOptions::EnableIntersOnWaveStart() const {
    return IsReady() ? DVR::INTERSTITIAL_BETWEEN_WAVES() : enableIntersOnWaveStart;
}
bool RemoteConfigOptions::EnableIntersOnAttackStart() const {
    return IsReady() ? DVR::INTERSTITIAL_BATTLE_START() : enableIntersOnAttackStart;
}
bool RemoteConfigOptions::EnableSupportDesk() const {
    return IsReady() ? DVR::ENABLE_SUPPORTDESK() : enableSupportDesk;
}
bool RemoteConfigOptions::EnableTockens() const {
    return IsReady() ? DVR::ENABLE_TOKENS() : enableTockens;
}
bool RemoteConfigOptions::EnableShop() const {
    return IsReady() ? DVR::ENABLE_SHOP() : enableShop;
}
int RemoteConfigOptions::ShopShowingStateNum() const {
    return IsReady() ? DVR::SHOP_SHOWING_STATE() : shopShowingStateNum;
}

const std::vector<BalanceTowerInfo>& RemoteConfigOptions::TowerInfos() const {
    // Returned straight from the scene's data, with no remote variable or cache consulted.
    return defaultBalanceConfig.towerInfos;
}
const std::vector<BalanceBulletInfo>& RemoteConfigOptions::BulletInfos() const {
    return defaultBalanceConfig.bulletInfos;
}
float RemoteConfigOptions::CoinHpReairValue() const {
    return defaultBalanceConfig.coinRepairHpValue;
}

const std::vector<OfferData>& RemoteConfigOptions::StoreOffers() {
    std::string text;
    // Test fetching comes first here, so a fetched text is used even when remote configuration is
    // not ready or the variable is unset. If nothing was fetched the text is empty, the cache
    // stays empty, and the scene's offers are returned until a later call finds a text.
    if (DebugFetchedConfig::EnableTestFetching) {
        text = DebugFetchedConfig::Get(RemoteConfigPartType::StoreOffers);
    } else {
        if (!IsReady()) return offers;
        text = DVR::STORE_OFFERS();
        if (DVR::IsUnset(text)) return offers;
    }
    // The text matters only while the cache is empty. Whichever text is parsed first, remote or
    // fetched, settles the answer until the cache is cleared. The false lets an empty array stand
    // as a real, empty list of offers.
    return parsedStoreOffers.Get(text, offers, "OfferData", false);
}

const std::vector<InnerOfferData>& RemoteConfigOptions::InnerOffers() {
    if (!IsReady()) return innerOffers;
    const std::string text = DVR::INNER_OFFERS();
    // Tested before the cache sees the text: the unset marker is a JSON string, so parsing it
    // would leave the cache in its failed state and a real list arriving later would not be read.
    if (DVR::IsUnset(text)) return innerOffers;
    return parsedInnerOffers.Get(text, innerOffers, "InnerOfferData", false);
}

const std::vector<CoinsButtonStateInfo>& RemoteConfigOptions::CoinsButtonStateInfos() {
    if (!IsReady()) return coinsButtonStateInfos;
    const std::string text = DVR::COINS_BUTTON_STATE_INFOS();
    if (DVR::IsUnset(text)) return coinsButtonStateInfos;
    return parsedCoinsButtonInfos.Get(text, coinsButtonStateInfos, "CoinsButtonStateInfo", false);
}

namespace {
// The balance lists: the remote text when ready and set, the fetched part instead while test fetching.
// The answer is kept while the remote configuration's revision and the cache's state stand: it then
// rests on nothing else (a parsed or refused text is never parsed again, the lists are returned by
// reference). An answer that waits for a fetched text (test fetching without one) is not kept.
template <class T>
const std::vector<T>& BalanceList(std::string (*variable)(), RemoteConfigPartType part,
                                  ParsedListCache<T>& cache, typename ParsedListCache<T>::Chosen& chosen,
                                  const std::vector<T>& fallback, const char* typeName, bool mustNotBeEmpty,
                                  const typename ParsedListCache<T>::Check& check) {
    // The quick path for frequent reads: neither the variable nor readiness is looked at again
    // while both the revision and the cache's state match the kept answer.
    if (chosen.Holds(sdk::RemoteConfig::Revision(), cache.GetState())) return *chosen.list;
    // Taken before the variable is read. If the configuration moves on in between, the kept answer
    // carries the earlier revision and fails the next comparison, rather than passing old text off
    // as current.
    const std::uint64_t revision = sdk::RemoteConfig::SettledRevision();
    auto keep = [&](const std::vector<T>& list) -> const std::vector<T>& {
        // A revision of 0 means the answer is not remembered, so the next call goes through all
        // the steps again.
        if (revision != 0) {
            // Keeps a pointer, not a copy: it refers to the scene's vector or to the one inside
            // the cache, both members of the options object for the getters below. The state is
            // read after any parsing, so a change from Empty to Parsed or Failed is already
            // included and the next comparison can match.
            chosen.list = &list;
            chosen.revision = revision;
            chosen.state = cache.GetState();
        }
        return list;
    };
    if (!RemoteConfigOptions::IsReady()) return keep(fallback);
    std::string text = variable();
    if (DVR::IsUnset(text)) return keep(fallback);
    // Reached only when remote configuration is ready and the variable is set, so a fetched part
    // replaces a remote text here but does not stand in for a missing one, unlike in StoreOffers.
    if (DebugFetchedConfig::EnableTestFetching) text = DebugFetchedConfig::Get(part);
    const std::vector<T>& list = cache.Get(text, fallback, typeName, mustNotBeEmpty, check);
    // Still empty after Get means the text was empty and nothing was parsed. Keeping the fallback
    // now would hide a text that arrives later under the same revision, since the quick path would
    // keep matching.
    if (cache.GetState() == ParsedListCache<T>::State::Empty) return list;
    return keep(list);
}

} // namespace

const std::vector<BalanceWeaponInfo>& RemoteConfigOptions::WeaponInfos() {
    auto& b = defaultBalanceConfig;
    // The false leaves an empty array to CheckWeaponList instead of refusing it outright. Weapons
    // absent from the list keep their built-in records when linked.
    return BalanceList(&DVR::WEAPON_INFOS, RemoteConfigPartType::WeaponInfos, b.ParsedWeaponInfos,
                       chosenWeaponInfos, b.weaponInfos, "BalanceWeaponInfo", false, CheckWeaponList);
}

const std::vector<PlayerLevelInfo>& RemoteConfigOptions::PlayerLevelInfos() {
    auto& b = defaultBalanceConfig;
    // The true refuses an empty array before CheckPlayerLevels runs, so the scene's levels are
    // used and readers that index the list are not handed an empty remote one.
    return BalanceList(&DVR::PLAYER_LEVEL_INFOS, RemoteConfigPartType::PlayerLevelInfos,
                       b.ParsedPlayerLevelInfos, chosenPlayerLevelInfos, b.playerLevelInfos,
                       "PlayerLevelInfo", true, CheckPlayerLevels);
}

// The method shares its name with the record type and hides it inside the class, so the type is
// written with a leading ::.
const std::vector<::CampStatsUpgradingStages>& RemoteConfigOptions::CampStatsUpgradingStages() {
    auto& b = defaultBalanceConfig;
    return BalanceList(&DVR::CAMP_LEVEL_INFOS, RemoteConfigPartType::CampStatsUpgradingStages,
                       b.ParsedCampStatsUpgradingStages, chosenCampStatsUpgradingStages,
                       b.campStatsUpgradingStages, "CampStatsUpgradingStages", true, CheckCampStages);
}

const std::vector<BalanceCampTowerPointInfo>& RemoteConfigOptions::CampTowerPointInfos() {
    auto& b = defaultBalanceConfig;
    return BalanceList(&DVR::CAMP_TOWER_INFOS, RemoteConfigPartType::CampTowerPointInfos,
                       b.ParsedCampTowerPointInfos, chosenCampTowerPointInfos, b.campTowerPoints,
                       "BalanceCampTowerPointInfo", false, CheckCampTowerPoints);
}

// The getters are called for their effect on the caches, and the returned lists are ignored.
// Calling this again is cheap: a list already parsed, refused or null is not parsed a second time.
void RemoteConfigOptions::BuildCaches() {
    InnerOffers();
    StoreOffers();
    CoinsButtonStateInfos();
    WeaponInfos();
    CampTowerPointInfos();
    PlayerLevelInfos();
    CampStatsUpgradingStages();
}

std::string RemoteConfigOptions::OffersConfigText() {
    // Writes the offers currently in effect, which are the remote or fetched ones when such a list
    // was parsed, and the scene's otherwise.
    return json::WriteValue(StoreOffers()).dump();
}

// These values are both the answers given before remote configuration is ready and the fallbacks
// for remote lists that are refused.
void RemoteConfigOptions::ReadSceneData(const json::Json& s, const json::Reader& r) {
    Field(s, "interGlobalDelayTime", interGlobalDelayTime, r);
    Field(s, "interAfterRewardedDelayTime", interAfterRewardedDelayTime, r);
    Field(s, "interTimerStartState", interTimerStartState, r);
    Field(s, "completeInterTimerStartState", completeInterTimerStartState, r);
    Field(s, "interOnSessionStartDelayTime", interOnSessionStartDelayTime, r);
    Field(s, "enableIntersOnPlayerDeath", enableIntersOnPlayerDeath, r);
    Field(s, "enableIntersOnCampDestroyed", enableIntersOnCampDestroyed, r);
    Field(s, "enableIntersOnStateWinNoThanks", enableIntersOnStateWinNoThanks, r);
    Field(s, "enableIntersOnWaveStart", enableIntersOnWaveStart, r);
    Field(s, "enableIntersOnAttackStart", enableIntersOnAttackStart, r);
    Field(s, "coinsRvInflation", coinsRvInflation, r);
    Field(s, "coinsButtonShowingDelay", coinsButtonShowingDelay, r);
    Field(s, "coinsButtonShowingTime", coinsButtonShowingTime, r);
    Field(s, "rewardedButtonCoinsDefaultAmount", rewardedButtonCoinsDefaultAmount, r);
    Field(s, "coinsButtonStateInfos", coinsButtonStateInfos, r);
    Field(s, "playerDeathEnablingStateNum", playerDeathEnablingStateNum, r);
    Field(s, "upgradeTutorialShowingStateNum", upgradeTutorialShowingStateNum, r);
    Field(s, "playerSpeedMultiplier", playerSpeedMultiplier, r);
    Field(s, "newTutorial", newTutorial, r);
    Field(s, "upgradeIncrementAsPercent", upgradeIncrementAsPercent, r);
    Field(s, "buyWeaponForHard", buyWeaponForHard, r);
    Field(s, "enableBanner", enableBanner, r);
    Field(s, "forceEnableTimerInter", forceEnableTimerInter, r);
    Field(s, "maxWatchedRewardedsForTimer", maxWatchedRewardedsForTimer, r);
    Field(s, "timerCheckingDoneStates", timerCheckingDoneStates, r);
    Field(s, "interByTimerShowingDelay", interByTimerShowingDelay, r);
    Field(s, "starterPackShowingStateNum", starterPackShowingStateNum, r);
    Field(s, "enableTimeIncreasing", enableTimeIncreasing, r);
    Field(s, "timeIncreasingValues", timeIncreasingValues, r);
    Field(s, "useTimeIncreasingOnPlayerSpeed", useTimeIncreasingOnPlayerSpeed, r);
    Field(s, "useTimeIncreasingOnPlayerReload", useTimeIncreasingOnPlayerReload, r);
    Field(s, "enableTowerPopup", enableTowerPopup, r);
    Field(s, "enablePlayerPhrases", enablePlayerPhrases, r);
    Field(s, "ticketPricesData", ticketPricesData, r);
    Field(s, "enableSupportDesk", enableSupportDesk, r);
    Field(s, "enableTockens", enableTockens, r);
    Field(s, "enableJoystick", enableJoystick, r);
    Field(s, "enableWeaponTrial", enableWeaponTrial, r);
    Field(s, "weaponTrialDuration", weaponTrialDuration, r);
    Field(s, "RepeatingPopUpId", RepeatingPopUpId, r);
    Field(s, "showPriceOfOffers", showPriceOfOffers, r);
    Field(s, "enableShop", enableShop, r);
    Field(s, "offers", offers, r);
    Field(s, "innerOffers", innerOffers, r);
    PairField(s, "minMaxDailyAmountSoft", minMaxDailyAmountSoft, r);
    PairField(s, "minMaxDailyAmountHard", minMaxDailyAmountHard, r);
    Field(s, "showingOffersOrder", showingOffersOrder, r);
    Field(s, "offerPlacements", offerPlacements, r);
    Field(s, "shopShowingStateNum", shopShowingStateNum, r);
    Field(s, "rateUsStateNum", rateUsStateNum, r);
    // A missing section leaves the balance defaults untouched without a report, while one that is
    // present but not an object is reported as an issue.
    if (auto it = s.find("defaultBalanceConfig"); it != s.end()) {
        if (it->is_object())
            defaultBalanceConfig.ReadSceneData(*it, r.Nested("defaultBalanceConfig"));
        else
            r.Issue("defaultBalanceConfig", "expected an object, default kept");
    }
}
