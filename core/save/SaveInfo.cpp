/*
 * Maps the saved record and its nested entries to and from JSON. Each record type has a Read that
 * fills an existing object key by key and an Emit that streams its members in file order; Write is
 * built on Emit by parsing the text it produces, so the two cannot drift apart. Reading repairs or
 * skips the bad dates, negative counts and hour offsets it checks itself, and reports them through
 * the Reader instead of failing the load. A key must be spelled alike in Read and Emit, or its
 * value is lost on the next load.
 */
#include "core/save/SaveInfo.h"

using json::Field;
using json::Json;
using json::Reader;
using json::EmitMember;

namespace {
// Formats into a stack buffer, so no temporary string is made for each date. The buffer size must
// match the one FormatDateTime takes by reference, which is 48.
void EmitDate(engine::JsonWriter& w, std::string_view key, SaveDateTime time) {
    char text[48];
    w.Key(key);
    w.String(std::string_view(text, FormatDateTime(time, text)));
}

// The document of a record, read back from its text (its numbers, texts and order as written).
template <class T> Json Parsed(const T& v) {
    std::string text;
    // The writer appends to `text` by reference, so the record has to be emitted before the parse.
    engine::JsonWriter w(text, true);
    Emit(w, v);
    return Json::parse(text);
}

// The hours offset moves the clock; beyond a century it only risks overflowing date arithmetic.
constexpr float kMaxAddedHours = 24.f * 365.f * 100.f;

// A count that cannot be below 0 (a wallet amount, a level) reads as 0 when it is.
void CountField(const Json& j, const char* key, int& out, const Reader& r) {
    Field(j, key, out, r);
    // A stored -5 is reported and becomes 0, while 0 and above pass unchanged. Only the lower
    // bound is checked.
    if (out < 0) {
        r.Issue(key, "below 0, read as 0");
        out = 0;
    }
}

// An absent key returns silently, so records saved before a date was added still load. A value of
// the wrong type or form is reported. In each of these cases `out` keeps what it held, which for a
// freshly made record is MinDateTime.
void DateField(const Json& j, const char* key, SaveDateTime& out, const Reader& r) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_string()) {
        r.Issue(key, "expected a date-time text, default kept");
        return;
    }
    // Parsing goes into a separate optional, so a malformed text never leaves a half-changed date
    // behind.
    if (auto parsed = ParseDateTime(it->get<std::string>()))
        out = *parsed;
    else
        r.Issue(key, "not an ISO 8601 date-time, default kept");
}
} // namespace

const std::vector<const char*>& ClasterEventTypeNames() {
    // Indexed by the enum's integer value, so the order here must follow ClasterEventType exactly.
    // A new member needs its name at the same position; otherwise its counter is skipped when the
    // record is emitted.
    static const std::vector<const char*> names{"RV_Watched", "IS_Watched", "LevelAchieved", "Retention",
                                                "SessionTime"};
    return names;
}

// The key texts here must match those in the Emit below; the compiler does not check that they
// agree.
void Read(const Json& j, CurrentCampStatsInfo& o, const Reader& r) {
    Field(j, "Type", o.Type, r);
    Field(j, "StageNum", o.StageNum, r);
    Field(j, "SavedPrice", o.SavedPrice, r);
}
void Emit(engine::JsonWriter& w, const CurrentCampStatsInfo& v) {
    w.BeginObject();
    EmitMember(w, "Type", v.Type);
    EmitMember(w, "StageNum", v.StageNum);
    EmitMember(w, "SavedPrice", v.SavedPrice);
    w.EndObject();
}
// Goes through the text form, so it costs an emit plus a parse. Code that only needs the text
// should call Emit directly.
Json Write(const CurrentCampStatsInfo& v) {
    return Parsed(v);
}

void Read(const Json& j, SavedTowerInfo& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    Field(j, "TowerId", o.TowerId, r);
    Field(j, "StageNumber", o.StageNumber, r);
    Field(j, "SavedPrice", o.SavedPrice, r);
}
// Call order is key order in the file. Members are written whatever their value, so an entry with
// an empty TowerId still carries the key.
void Emit(engine::JsonWriter& w, const SavedTowerInfo& v) {
    w.BeginObject();
    EmitMember(w, "Id", v.Id);
    EmitMember(w, "TowerId", v.TowerId);
    EmitMember(w, "StageNumber", v.StageNumber);
    EmitMember(w, "SavedPrice", v.SavedPrice);
    w.EndObject();
}
Json Write(const SavedTowerInfo& v) {
    return Parsed(v);
}

// Only the count of finished waves is stored for a region, so which waves they were cannot be told
// from the record.
void Read(const Json& j, SavedStateInfo& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    Field(j, "DoneWavesCount", o.DoneWavesCount, r);
}
void Emit(engine::JsonWriter& w, const SavedStateInfo& v) {
    w.BeginObject();
    EmitMember(w, "Id", v.Id);
    EmitMember(w, "DoneWavesCount", v.DoneWavesCount);
    w.EndObject();
}
Json Write(const SavedStateInfo& v) {
    return Parsed(v);
}

void Read(const Json& j, SavedWeaponInfo& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    // Read through CountField, so a negative level becomes 0 with an issue reported, and the rest
    // of the entry is still read.
    CountField(j, "Level", o.Level, r);
    Field(j, "WasSelected", o.WasSelected, r);
}
void Emit(engine::JsonWriter& w, const SavedWeaponInfo& v) {
    w.BeginObject();
    EmitMember(w, "Id", v.Id);
    EmitMember(w, "Level", v.Level);
    EmitMember(w, "WasSelected", v.WasSelected);
    w.EndObject();
}
Json Write(const SavedWeaponInfo& v) {
    return Parsed(v);
}

void Read(const Json& j, SavedDailyData& o, const Reader& r) {
    Field(j, "Type", o.Type, r);
    Field(j, "Amount", o.Amount, r);
    // If the date is unusable, the entry survives with CreatingDate at its earlier value, and the
    // other members are read as usual.
    DateField(j, "CreatingDate", o.CreatingDate, r);
    Field(j, "IsLocked", o.IsLocked, r);
}
void Emit(engine::JsonWriter& w, const SavedDailyData& v) {
    w.BeginObject();
    EmitMember(w, "Type", v.Type);
    EmitMember(w, "Amount", v.Amount);
    EmitDate(w, "CreatingDate", v.CreatingDate);
    EmitMember(w, "IsLocked", v.IsLocked);
    w.EndObject();
}
Json Write(const SavedDailyData& v) {
    return Parsed(v);
}

void Read(const Json& j, SavedOfferData& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    Field(j, "IsUnlockable", o.IsUnlockable, r);
    // The two dates are read independently, with no check that StartDate comes before EndDate. One
    // bad date leaves the other intact.
    DateField(j, "StartDate", o.StartDate, r);
    DateField(j, "EndDate", o.EndDate, r);
}
void Emit(engine::JsonWriter& w, const SavedOfferData& v) {
    w.BeginObject();
    EmitMember(w, "Id", v.Id);
    EmitMember(w, "IsUnlockable", v.IsUnlockable);
    EmitDate(w, "StartDate", v.StartDate);
    EmitDate(w, "EndDate", v.EndDate);
    w.EndObject();
}
Json Write(const SavedOfferData& v) {
    return Parsed(v);
}

// Fills `o` in place, so members whose dates are missing or malformed keep the values the caller
// passed in. Pass a freshly constructed SaveInfo to get the defaults of a new game rather than
// leftovers from another record.
void Read(const Json& j, SaveInfo& o, const Reader& r) {
    Field(j, "PlayerUpgradingStage", o.PlayerUpgradingStage, r);
    Field(j, "CampStatsInfos", o.CampStatsInfos, r);
    Field(j, "SavedTowerInfos", o.SavedTowerInfos, r);
    Field(j, "SavedStates", o.SavedStates, r);
    Field(j, "SelectedWeaponId", o.SelectedWeaponId, r);
    Field(j, "SavedWeaponInfos", o.SavedWeaponInfos, r);
    Field(j, "UnlockedTowers", o.UnlockedTowers, r);
    Field(j, "PlayerXp", o.PlayerXp, r);
    // The three wallet amounts are clamped at 0 one by one, so a negative value in one does not
    // affect the others.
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
    // Written as a negated range test because NaN fails both comparisons and so lands here too.
    // The limit is 24 * 365 * 100 = 876000 hours: 1000000 becomes 876000, while -3 and NaN both
    // become 0.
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
    // Counters are stored under member names rather than numbers, using the same name table as
    // Emit, so renaming an entry in that table orphans the counts already saved under it.
    json::EnumMapField(j, "SavedClasterEvents", o.SavedClasterEvents, ClasterEventTypeNames(), r);
    Field(j, "TriedWeapon", o.TriedWeapon, r);
}

// The sequence of calls fixes the key order of the save file. A new member needs a line here and
// one in Read; with only one of them it is either never stored or never restored.
void Emit(engine::JsonWriter& w, const SaveInfo& v) {
    w.BeginObject();
    EmitMember(w, "PlayerUpgradingStage", v.PlayerUpgradingStage);
    EmitMember(w, "CampStatsInfos", v.CampStatsInfos);
    EmitMember(w, "SavedTowerInfos", v.SavedTowerInfos);
    EmitMember(w, "SavedStates", v.SavedStates);
    EmitMember(w, "SelectedWeaponId", v.SelectedWeaponId);
    EmitMember(w, "SavedWeaponInfos", v.SavedWeaponInfos);
    EmitMember(w, "UnlockedTowers", v.UnlockedTowers);
    EmitMember(w, "PlayerXp", v.PlayerXp);
    EmitMember(w, "SoftCount", v.SoftCount);
    EmitMember(w, "HardCount", v.HardCount);
    EmitMember(w, "TicketCount", v.TicketCount);
    EmitMember(w, "SavedCampUpgradePrice", v.SavedCampUpgradePrice);
    EmitMember(w, "IsLastAdRewarded", v.IsLastAdRewarded);
    // Dates need EmitDate, which writes the text form that DateField expects.
    EmitDate(w, "LastInterDate", v.LastInterDate);
    EmitDate(w, "LastRewardedDate", v.LastRewardedDate);
    EmitMember(w, "BundleId", v.BundleId);
    EmitMember(w, "ProgressResetted", v.ProgressResetted);
    EmitMember(w, "AvoidCollisionPopupShown", v.AvoidCollisionPopupShown);
    EmitMember(w, "Vibrations", v.Vibrations);
    EmitMember(w, "Sounds", v.Sounds);
    EmitMember(w, "Music", v.Music);
    EmitMember(w, "DoneTutorials", v.DoneTutorials);
    EmitMember(w, "UnlockedSkins", v.UnlockedSkins);
    EmitMember(w, "ShowedOnceHints", v.ShowedOnceHints);
    EmitMember(w, "SelectedSkinId", v.SelectedSkinId);
    EmitMember(w, "NoAdsPurchased", v.NoAdsPurchased);
    EmitMember(w, "IsAnyPurchaseDone", v.IsAnyPurchaseDone);
    EmitMember(w, "RestoredPurchases", v.RestoredPurchases);
    EmitMember(w, "BoughtPurchases", v.BoughtPurchases);
    EmitMember(w, "SavedDailyDatas", v.SavedDailyDatas);
    EmitMember(w, "ShowingOffers", v.ShowingOffers);
    EmitMember(w, "LockedOffers", v.LockedOffers);
    EmitMember(w, "ShowedOncePhrasesIds", v.ShowedOncePhrasesIds);
    EmitMember(w, "BaseHealed", v.BaseHealed);
    EmitMember(w, "AddedHoursTime", v.AddedHoursTime);
    EmitMember(w, "CampHP", v.CampHP);
    EmitMember(w, "ShowedHandTutorial", v.ShowedHandTutorial);
    EmitMember(w, "WatchedRewarded", v.WatchedRewarded);
    EmitMember(w, "DoneLevelsCountingRewardeds", v.DoneLevelsCountingRewardeds);
    EmitMember(w, "ShowIntersByTimer", v.ShowIntersByTimer);
    EmitMember(w, "LastSpeedChangeTime", v.LastSpeedChangeTime);
    EmitDate(w, "FirtStartDate", v.FirtStartDate);
    w.Key("SavedClasterEvents");
    w.BeginObject();
    // The map is sorted by enum value, so the counters come out in a stable order. An empty map
    // still gives an empty object under the key.
    for (auto& [type, count] : v.SavedClasterEvents) {
        const auto index = static_cast<std::size_t>(type);
        // Keeps the name lookup inside the table. The cast to an unsigned type turns a negative
        // value into a huge index, so this one test covers both ends: value 4 is written as
        // "SessionTime", 5 or -1 is left out.
        if (index < ClasterEventTypeNames().size()) EmitMember(w, ClasterEventTypeNames()[index], count);
    }
    w.EndObject();
    EmitMember(w, "TriedWeapon", v.TriedWeapon);
    w.EndObject();
}
// Also supplies the list of known keys: SaveText.cpp writes a default record and accepts a
// document only if it shares at least one top-level key with it.
Json Write(const SaveInfo& v) {
    return Parsed(v);
}
