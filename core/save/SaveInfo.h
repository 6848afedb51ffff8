// Everything the game keeps between runs, as one record written whole as the JSON text of the save file.
// Member names are the file's keys and member order is the key order.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonFields.h"
#include "core/save/SaveDateTime.h"
#include "core/save/SaveEnums.h"
#include "core/types/CurrencyType.h"

// One camp stat's upgrade progress. Type says which stat the entry belongs to, because the entries
// sit in a plain list rather than a map.
struct CurrentCampStatsInfo {
    CampStatsType Type = CampStatsType::HitPoints;
    int StageNum = 0;
    int SavedPrice = 0;
};

// Progress of one tower point. Id names the point, not the tower standing on it.
struct SavedTowerInfo {
    std::string Id;
    std::string TowerId; // the tower kind in tower-popup mode, empty in stage mode
    int StageNumber = 0;
    int SavedPrice = 0;
};

// Progress of one region, matched by Id rather than by position in the list.
struct SavedStateInfo {
    std::string Id;
    int DoneWavesCount = 0;
};

// One weapon's saved state. Read raises a negative Level to 0, so loaded levels start at 0.
struct SavedWeaponInfo {
    std::string Id;
    int Level = 0;
    bool WasSelected = false;
};

struct SavedDailyData {
    CurrencyType Type = CurrencyType::Soft;
    int Amount = 0;
    // Starts at the minimum, which means "never", and keeps it when the stored date is missing or
    // malformed.
    SaveDateTime CreatingDate = MinDateTime();
    bool IsLocked = false;
};

// Used for both ShowingOffers and LockedOffers, so the list an entry sits in tells its state, not
// the entry itself.
struct SavedOfferData {
    std::string Id;
    bool IsUnlockable = false;
    SaveDateTime StartDate = MinDateTime();
    SaveDateTime EndDate = MinDateTime();
};

// A default-constructed record is the state of a new game, and Read overwrites it key by key.
// Adding a member takes three steps: a default here, a line in Read and a line in Emit. Renaming a
// key drops the value that existing saves hold under the old one.
struct SaveInfo {
    int PlayerUpgradingStage = 0;
    std::optional<std::vector<CurrentCampStatsInfo>> CampStatsInfos; // null: rebuilt at start
    std::vector<SavedTowerInfo> SavedTowerInfos;
    std::vector<SavedStateInfo> SavedStates;
    std::optional<std::string> SelectedWeaponId;
    std::optional<std::vector<SavedWeaponInfo>> SavedWeaponInfos; // null: rebuilt at start
    std::vector<std::string> UnlockedTowers;
    float PlayerXp = 0.f;
    // Wallet amounts; Read turns negative ones into 0.
    int SoftCount = 0;
    int HardCount = 0;
    int TicketCount = 0;
    // The default of -1 keeps "nothing saved" distinct from a real price of 0.
    int SavedCampUpgradePrice = -1;
    bool IsLastAdRewarded = false;
    SaveDateTime LastInterDate = MinDateTime();
    SaveDateTime LastRewardedDate = MinDateTime();
    std::optional<std::string> BundleId;
    bool ProgressResetted = false;
    bool AvoidCollisionPopupShown = false;
    bool Vibrations = true;
    bool Sounds = true;
    bool Music = true;
    std::vector<TutorialType> DoneTutorials;
    // A linear scan, so duplicates in the list do no harm and an empty list gives false.
    bool IsTutorialDone(TutorialType type) const {
        for (TutorialType done : DoneTutorials)
            if (done == type) return true;
        return false;
    }
    std::vector<std::string> UnlockedSkins;
    std::vector<std::string> ShowedOnceHints;
    std::string SelectedSkinId;
    bool NoAdsPurchased = false;
    bool IsAnyPurchaseDone = false;
    std::vector<std::string> RestoredPurchases;
    std::vector<std::string> BoughtPurchases;
    std::vector<SavedDailyData> SavedDailyDatas;
    std::vector<SavedOfferData> ShowingOffers;
    std::vector<SavedOfferData> LockedOffers;
    std::vector<std::string> ShowedOncePhrasesIds;
    bool BaseHealed = false;
    // Hours added to the clock. Read keeps it between 0 and 876000, about a century, so that date
    // arithmetic cannot overflow.
    float AddedHoursTime = 0.f;
    float CampHP = 0.f;
    bool ShowedHandTutorial = false;
    int WatchedRewarded = 0;
    int DoneLevelsCountingRewardeds = 0;
    bool ShowIntersByTimer = false;
    float LastSpeedChangeTime = 0.f;
    // The spelling is also the key in existing save files, so correcting it would lose the stored
    // date.
    SaveDateTime FirtStartDate = MinDateTime();
    // Keyed by enum value in memory but by member name in the file. Values without a name are not
    // written.
    std::map<ClasterEventType, int> SavedClasterEvents;
    std::vector<std::string> TriedWeapon;
};

// The member names of ClasterEventType, by value: the keys of SavedClasterEvents.
const std::vector<const char*>& ClasterEventTypeNames();

// Each Read updates `out` in place and reports problems to the Reader, so `out` should hold its
// defaults beforehand.
void Read(const json::Json& j, CurrentCampStatsInfo& out, const json::Reader& r);
void Read(const json::Json& j, SavedTowerInfo& out, const json::Reader& r);
void Read(const json::Json& j, SavedStateInfo& out, const json::Reader& r);
void Read(const json::Json& j, SavedWeaponInfo& out, const json::Reader& r);
void Read(const json::Json& j, SavedDailyData& out, const json::Reader& r);
void Read(const json::Json& j, SavedOfferData& out, const json::Reader& r);
void Read(const json::Json& j, SaveInfo& out, const json::Reader& r);
// Builds a JSON document by emitting the text and parsing it back, which costs more than Emit
// alone.
json::Json Write(const CurrentCampStatsInfo& v);
json::Json Write(const SavedTowerInfo& v);
json::Json Write(const SavedStateInfo& v);
json::Json Write(const SavedWeaponInfo& v);
json::Json Write(const SavedDailyData& v);
json::Json Write(const SavedOfferData& v);
json::Json Write(const SaveInfo& v);
// The records as text, the same bytes as dumping what Write builds.
void Emit(engine::JsonWriter& w, const CurrentCampStatsInfo& v);
void Emit(engine::JsonWriter& w, const SavedTowerInfo& v);
void Emit(engine::JsonWriter& w, const SavedStateInfo& v);
void Emit(engine::JsonWriter& w, const SavedWeaponInfo& v);
void Emit(engine::JsonWriter& w, const SavedDailyData& v);
void Emit(engine::JsonWriter& w, const SavedOfferData& v);
void Emit(engine::JsonWriter& w, const SaveInfo& v);
