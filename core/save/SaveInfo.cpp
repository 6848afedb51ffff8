#include "core/save/SaveInfo.h"

using json::Field;
using json::Json;
using json::Reader;
using json::WriteValue;

namespace {
// The hours offset moves the clock; beyond a century it only risks overflowing date arithmetic.
constexpr float kMaxAddedHours = 24.f * 365.f * 100.f;

// A count that cannot be below 0 (a wallet amount, a level) reads as 0 when it is.
void CountField(const Json& j, const char* key, int& out, const Reader& r) {
    Field(j, key, out, r);
    if (out < 0) {
        r.Issue(key, "below 0, read as 0");
        out = 0;
    }
}

void DateField(const Json& j, const char* key, SaveDateTime& out, const Reader& r) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_string()) {
        r.Issue(key, "expected a date-time text, default kept");
        return;
    }
    if (auto parsed = ParseDateTime(it->get<std::string>()))
        out = *parsed;
    else
        r.Issue(key, "not an ISO 8601 date-time, default kept");
}
} // namespace

const std::vector<const char*>& ClasterEventTypeNames() {
    static const std::vector<const char*> names{"RV_Watched", "IS_Watched", "LevelAchieved", "Retention",
                                                "SessionTime"};
    return names;
}

void Read(const Json& j, CurrentCampStatsInfo& o, const Reader& r) {
    Field(j, "Type", o.Type, r);
    Field(j, "StageNum", o.StageNum, r);
    Field(j, "SavedPrice", o.SavedPrice, r);
}
Json Write(const CurrentCampStatsInfo& v) {
    Json j = Json::object();
    j["Type"] = WriteValue(v.Type);
    j["StageNum"] = v.StageNum;
    j["SavedPrice"] = v.SavedPrice;
    return j;
}

void Read(const Json& j, SavedTowerInfo& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    Field(j, "TowerId", o.TowerId, r);
    Field(j, "StageNumber", o.StageNumber, r);
    Field(j, "SavedPrice", o.SavedPrice, r);
}
Json Write(const SavedTowerInfo& v) {
    Json j = Json::object();
    j["Id"] = v.Id;
    j["TowerId"] = v.TowerId;
    j["StageNumber"] = v.StageNumber;
    j["SavedPrice"] = v.SavedPrice;
    return j;
}

void Read(const Json& j, SavedStateInfo& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    Field(j, "DoneWavesCount", o.DoneWavesCount, r);
}
Json Write(const SavedStateInfo& v) {
    Json j = Json::object();
    j["Id"] = v.Id;
    j["DoneWavesCount"] = v.DoneWavesCount;
    return j;
}

void Read(const Json& j, SavedWeaponInfo& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    CountField(j, "Level", o.Level, r);
    Field(j, "WasSelected", o.WasSelected, r);
}
Json Write(const SavedWeaponInfo& v) {
    Json j = Json::object();
    j["Id"] = v.Id;
    j["Level"] = v.Level;
    j["WasSelected"] = v.WasSelected;
    return j;
}

void Read(const Json& j, SavedDailyData& o, const Reader& r) {
    Field(j, "Type", o.Type, r);
    Field(j, "Amount", o.Amount, r);
    DateField(j, "CreatingDate", o.CreatingDate, r);
    Field(j, "IsLocked", o.IsLocked, r);
}
Json Write(const SavedDailyData& v) {
    Json j = Json::object();
    j["Type"] = WriteValue(v.Type);
    j["Amount"] = v.Amount;
    j["CreatingDate"] = FormatDateTime(v.CreatingDate);
    j["IsLocked"] = v.IsLocked;
    return j;
}

void Read(const Json& j, SavedOfferData& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    Field(j, "IsUnlockable", o.IsUnlockable, r);
    DateField(j, "StartDate", o.StartDate, r);
    DateField(j, "EndDate", o.EndDate, r);
}
Json Write(const SavedOfferData& v) {
    Json j = Json::object();
    j["Id"] = v.Id;
    j["IsUnlockable"] = v.IsUnlockable;
    j["StartDate"] = FormatDateTime(v.StartDate);
    j["EndDate"] = FormatDateTime(v.EndDate);
    return j;
}

void Read(const Json& j, SaveInfo& o, const Reader& r) {
    Field(j, "PlayerUpgradingStage", o.PlayerUpgradingStage, r);
    Field(j, "CampStatsInfos", o.CampStatsInfos, r);
    Field(j, "SavedTowerInfos", o.SavedTowerInfos, r);
    Field(j, "SavedStates", o.SavedStates, r);
    Field(j, "SelectedWeaponId", o.SelectedWeaponId, r);
    Field(j, "SavedWeaponInfos", o.SavedWeaponInfos, r);
    Field(j, "UnlockedTowers", o.UnlockedTowers, r);
    Field(j, "PlayerXp", o.PlayerXp, r);
    CountField(j, "SoftCount", o.SoftCount, r);
    CountField(j, "HardCount", o.HardCount, r);
    CountField(j, "TicketCount", o.TicketCount, r);
    Field(j, "SavedCampUpgradePrice", o.SavedCampUpgradePrice, r);
    Field(j, "IsLastAdRewarded", o.IsLastAdRewarded, r);
    DateField(j, "LastInterDate", o.LastInterDate, r);
    DateField(j, "LastRewardedDate", o.LastRewardedDate, r);
    Field(j, "BundleId", o.BundleId, r);
    Field(j, "ProgressResetted", o.ProgressResetted, r);
    Field(j, "AvoidCollisionPopupShown", o.AvoidCollisionPopupShown, r);
    Field(j, "Vibrations", o.Vibrations, r);
    Field(j, "Sounds", o.Sounds, r);
    Field(j, "Music", o.Music, r);
    Field(j, "DoneTutorials", o.DoneTutorials, r);
    Field(j, "UnlockedSkins", o.UnlockedSkins, r);
    Field(j, "ShowedOnceHints", o.ShowedOnceHints, r);
    Field(j, "SelectedSkinId", o.SelectedSkinId, r);
    Field(j, "NoAdsPurchased", o.NoAdsPurchased, r);
    Field(j, "IsAnyPurchaseDone", o.IsAnyPurchaseDone, r);
    Field(j, "RestoredPurchases", o.RestoredPurchases, r);
    Field(j, "BoughtPurchases", o.BoughtPurchases, r);
    Field(j, "SavedDailyDatas", o.SavedDailyDatas, r);
    Field(j, "ShowingOffers", o.ShowingOffers, r);
    Field(j, "LockedOffers", o.LockedOffers, r);
    Field(j, "ShowedOncePhrasesIds", o.ShowedOncePhrasesIds, r);
    Field(j, "BaseHealed", o.BaseHealed, r);
    Field(j, "AddedHoursTime", o.AddedHoursTime, r);
    if (!(o.AddedHoursTime >= 0.f && o.AddedHoursTime <= kMaxAddedHours)) {
        r.Issue("AddedHoursTime", "out of range, clamped");
        o.AddedHoursTime = o.AddedHoursTime > kMaxAddedHours ? kMaxAddedHours : 0.f;
    }
    Field(j, "CampHP", o.CampHP, r);
    Field(j, "ShowedHandTutorial", o.ShowedHandTutorial, r);
    Field(j, "WatchedRewarded", o.WatchedRewarded, r);
    Field(j, "DoneLevelsCountingRewardeds", o.DoneLevelsCountingRewardeds, r);
    Field(j, "ShowIntersByTimer", o.ShowIntersByTimer, r);
    Field(j, "LastSpeedChangeTime", o.LastSpeedChangeTime, r);
    DateField(j, "FirtStartDate", o.FirtStartDate, r);
    json::EnumMapField(j, "SavedClasterEvents", o.SavedClasterEvents, ClasterEventTypeNames(), r);
    Field(j, "TriedWeapon", o.TriedWeapon, r);
}

Json Write(const SaveInfo& v) {
    Json j = Json::object();
    j["PlayerUpgradingStage"] = v.PlayerUpgradingStage;
    j["CampStatsInfos"] = WriteValue(v.CampStatsInfos);
    j["SavedTowerInfos"] = WriteValue(v.SavedTowerInfos);
    j["SavedStates"] = WriteValue(v.SavedStates);
    j["SelectedWeaponId"] = WriteValue(v.SelectedWeaponId);
    j["SavedWeaponInfos"] = WriteValue(v.SavedWeaponInfos);
    j["UnlockedTowers"] = WriteValue(v.UnlockedTowers);
    j["PlayerXp"] = WriteValue(v.PlayerXp);
    j["SoftCount"] = v.SoftCount;
    j["HardCount"] = v.HardCount;
    j["TicketCount"] = v.TicketCount;
    j["SavedCampUpgradePrice"] = v.SavedCampUpgradePrice;
    j["IsLastAdRewarded"] = v.IsLastAdRewarded;
    j["LastInterDate"] = FormatDateTime(v.LastInterDate);
    j["LastRewardedDate"] = FormatDateTime(v.LastRewardedDate);
    j["BundleId"] = WriteValue(v.BundleId);
    j["ProgressResetted"] = v.ProgressResetted;
    j["AvoidCollisionPopupShown"] = v.AvoidCollisionPopupShown;
    j["Vibrations"] = v.Vibrations;
    j["Sounds"] = v.Sounds;
    j["Music"] = v.Music;
    j["DoneTutorials"] = WriteValue(v.DoneTutorials);
    j["UnlockedSkins"] = WriteValue(v.UnlockedSkins);
    j["ShowedOnceHints"] = WriteValue(v.ShowedOnceHints);
    j["SelectedSkinId"] = v.SelectedSkinId;
    j["NoAdsPurchased"] = v.NoAdsPurchased;
    j["IsAnyPurchaseDone"] = v.IsAnyPurchaseDone;
    j["RestoredPurchases"] = WriteValue(v.RestoredPurchases);
    j["BoughtPurchases"] = WriteValue(v.BoughtPurchases);
    j["SavedDailyDatas"] = WriteValue(v.SavedDailyDatas);
    j["ShowingOffers"] = WriteValue(v.ShowingOffers);
    j["LockedOffers"] = WriteValue(v.LockedOffers);
    j["ShowedOncePhrasesIds"] = WriteValue(v.ShowedOncePhrasesIds);
    j["BaseHealed"] = v.BaseHealed;
    j["AddedHoursTime"] = WriteValue(v.AddedHoursTime);
    j["CampHP"] = WriteValue(v.CampHP);
    j["ShowedHandTutorial"] = v.ShowedHandTutorial;
    j["WatchedRewarded"] = v.WatchedRewarded;
    j["DoneLevelsCountingRewardeds"] = v.DoneLevelsCountingRewardeds;
    j["ShowIntersByTimer"] = v.ShowIntersByTimer;
    j["LastSpeedChangeTime"] = WriteValue(v.LastSpeedChangeTime);
    j["FirtStartDate"] = FormatDateTime(v.FirtStartDate);
    Json events = Json::object();
    for (auto& [type, count] : v.SavedClasterEvents) {
        const auto index = static_cast<std::size_t>(type);
        if (index < ClasterEventTypeNames().size()) events[ClasterEventTypeNames()[index]] = count;
    }
    j["SavedClasterEvents"] = std::move(events);
    j["TriedWeapon"] = WriteValue(v.TriedWeapon);
    return j;
}
