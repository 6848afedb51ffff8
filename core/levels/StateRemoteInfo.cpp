/*
 * Turns a region configuration text into records and back. ParseStatesConfig checks the outer
 * shape, then the generic field readers call the Read overloads here down through regions,
 * barracks, stages and placed enemies. Each Read fills an object that already holds its defaults,
 * so a missing key changes nothing. Problems gather in one shared issue list and are logged after
 * the whole text has been read. The Write overloads use the same keys, and their statement order
 * is the key order in the output, since ordered_json keeps insertion order.
 */
#include "core/levels/StateRemoteInfo.h"

#include "core/debug/Debugger.h"
#include "engine/JsonText.h"

using json::Field;
using json::Json;
using json::WriteValue;

namespace {

// A multiplier above 0 and at most kMaxMultiplier; anything else is an issue and keeps the value it had.
constexpr float kMaxMultiplier = 100.f;
void MultiplierField(const Json& j, const char* key, float& out, const json::Reader& r) {
    // Field stores a number of the right type at once, so the old value must be saved before the
    // range is known. With 1 in place, an incoming 250 is stored, found above 100 and replaced by
    // 1 again. A missing key or a wrong type leaves the old value, which then passes the test.
    const float before = out;
    Field(j, key, out, r);
    if (out > 0.f && out <= kMaxMultiplier) return;
    r.Issue(key, "outside (0, " + std::to_string(static_cast<int>(kMaxMultiplier)) + "], " + std::to_string(before) + " used");
    out = before;
}

// An enemy type by its value; a value that names no type becomes Default, with a log line.
void EnemyTypeField(const Json& j, const char* key, EnemyType& out, const json::Reader& r) {
    auto it = j.find(key);
    if (it == j.end()) return;
    int value = 0;
    // Unlike the generic enumeration reader, which keeps the current value, a text or a null here
    // sets Default.
    if (!json::ReadValue(*it, value)) {
        r.Issue(key, "expected an enemy type number, Default used");
        out = EnemyType::Default;
        return;
    }
    // The cast alone proves nothing, as an enumeration can hold a number without a named member;
    // the lookup decides whether it is accepted.
    if (EnumHelper::Find(static_cast<EnemyType>(value))) {
        out = static_cast<EnemyType>(value);
        return;
    }
    r.Issue(key, "unknown enemy type " + std::to_string(value) + ", Default used");
    out = EnemyType::Default;
}

} // namespace

// Coordinates are read one by one into the existing vector: {"Y": 2} over (1, 1, 0) gives (1, 2,
// 0).
void Read(const Json& j, SimpleVector3& o, const json::Reader& r) {
    Field(j, "X", o.X, r);
    Field(j, "Y", o.Y, r);
    Field(j, "Z", o.Z, r);
}

void Read(const Json& j, SimpleVector2Int& o, const json::Reader& r) {
    Field(j, "X", o.X, r);
    Field(j, "Y", o.Y, r);
}

void Read(const Json& j, FakeEnemyRemoteInfo& o, const json::Reader& r) {
    EnemyTypeField(j, "Type", o.Type, r);
    Field(j, "Position", o.Position, r);
    Field(j, "Rotation", o.Rotation, r);
    Field(j, "OverrideValues", o.OverrideValues, r);
    // OverrideValues has to be read before this test. When it is false, override keys present in
    // the text are ignored and the members keep their values.
    if (!o.OverrideValues) return;
    Field(j, "HitPoints", o.HitPoints, r);
    Field(j, "XpPoints", o.XpPoints, r);
    Field(j, "DamageAmount", o.DamageAmount, r);
    Field(j, "DamageHitRadius", o.DamageHitRadius, r);
    Field(j, "RewardAmount", o.RewardAmount, r);
    Field(j, "HardDropChances", o.HardDropChances, r);
    Field(j, "MinMaxHardAmount", o.MinMaxHardAmount, r);
    Field(j, "AttackDistance", o.AttackDistance, r);
    Field(j, "PlayerAttackDamage", o.PlayerAttackDamage, r);
    Field(j, "MinMaxMovingSpeed", o.MinMaxMovingSpeed, r);
    Field(j, "UnfollowDistance", o.UnfollowDistance, r);
}

void Read(const Json& j, RemoteSpawnStage& o, const json::Reader& r) {
    EnemyTypeField(j, "Type", o.Type, r);
    Field(j, "Count", o.Count, r);
    Field(j, "SpawnRate", o.SpawnRate, r);
    Field(j, "IsFlagDefenders", o.IsFlagDefenders, r);
    Field(j, "SpawnFirstWithoutDelay", o.SpawnFirstWithoutDelay, r);
}

void Read(const Json& j, BarrackRemoteInfo& o, const json::Reader& r) {
    Field(j, "StartDelay", o.StartDelay, r);
    // Stages keep their order, but an entry that is not an object is dropped and later ones move
    // up. A value that is not a list leaves no stages.
    Field(j, "SpawnStages", o.SpawnStages, r);
}

void Read(const Json& j, StateRemoteInfo& o, const json::Reader& r) {
    Field(j, "Id", o.Id, r);
    MultiplierField(j, "HpMultiplier", o.HpMultiplier, r);
    MultiplierField(j, "SpeedMultiplier", o.SpeedMultiplier, r);
    Field(j, "StateNumber", o.StateNumber, r);
    Field(j, "WinReward", o.WinReward, r);
    Field(j, "FirstWaveEnemies", o.FirstWaveEnemies, r);
    Field(j, "StateBarracks", o.StateBarracks, r);
}

Json Write(const SimpleVector3& v) {
    Json j = Json::object();
    j["X"] = WriteValue(v.X);
    j["Y"] = WriteValue(v.Y);
    j["Z"] = WriteValue(v.Z);
    return j;
}

Json Write(const SimpleVector2Int& v) {
    Json j = Json::object();
    j["X"] = v.X;
    j["Y"] = v.Y;
    return j;
}

Json Write(const FakeEnemyRemoteInfo& v) {
    Json j = Json::object();
    j["Type"] = WriteValue(v.Type);
    j["Position"] = Write(v.Position);
    j["Rotation"] = Write(v.Rotation);
    j["OverrideValues"] = v.OverrideValues;
    // Mirrors the early return in Read, so a record without overrides has just the four keys
    // above.
    if (!v.OverrideValues) return j;
    j["HitPoints"] = WriteValue(v.HitPoints);
    j["XpPoints"] = WriteValue(v.XpPoints);
    j["DamageAmount"] = WriteValue(v.DamageAmount);
    j["DamageHitRadius"] = WriteValue(v.DamageHitRadius);
    j["RewardAmount"] = v.RewardAmount;
    j["HardDropChances"] = WriteValue(v.HardDropChances);
    j["MinMaxHardAmount"] = Write(v.MinMaxHardAmount);
    j["AttackDistance"] = WriteValue(v.AttackDistance);
    j["PlayerAttackDamage"] = WriteValue(v.PlayerAttackDamage);
    j["MinMaxMovingSpeed"] = Write(v.MinMaxMovingSpeed);
    j["UnfollowDistance"] = WriteValue(v.UnfollowDistance);
    return j;
}

Json Write(const RemoteSpawnStage& v) {
    Json j = Json::object();
    j["Type"] = WriteValue(v.Type);
    j["Count"] = v.Count;
    j["SpawnRate"] = WriteValue(v.SpawnRate);
    j["IsFlagDefenders"] = v.IsFlagDefenders;
    j["SpawnFirstWithoutDelay"] = v.SpawnFirstWithoutDelay;
    return j;
}

Json Write(const BarrackRemoteInfo& v) {
    Json j = Json::object();
    j["StartDelay"] = WriteValue(v.StartDelay);
    // Each stage goes through its own Write; no stages give an empty array, not null.
    j["SpawnStages"] = WriteValue(v.SpawnStages);
    return j;
}

Json Write(const StateRemoteInfo& v) {
    Json j = Json::object();
    j["Id"] = v.Id;
    j["HpMultiplier"] = WriteValue(v.HpMultiplier);
    j["SpeedMultiplier"] = WriteValue(v.SpeedMultiplier);
    j["StateNumber"] = v.StateNumber;
    j["WinReward"] = v.WinReward;
    j["FirstWaveEnemies"] = WriteValue(v.FirstWaveEnemies);
    j["StateBarracks"] = WriteValue(v.StateBarracks);
    return j;
}

// True means the text was an array, not that every record was clean or that there were any: "[]"
// succeeds with `out` empty, so callers that need regions must test for that.
bool ParseStatesConfig(std::string_view text, std::vector<StateRemoteInfo>& out, std::string& error) {
    out.clear();
    Json parsed = engine::ParseJsonText<Json>(text, &error);
    if (parsed.is_discarded()) return false;
    if (!parsed.is_array()) {
        error = "expected a JSON array of region records";
        return false;
    }
    std::vector<std::string> issues;
    // The wrapper object lets Field do the list reading and gives issue texts a full path, such as
    // "States[2].StateBarracks[0].SpawnStages[1].Type".
    Json holder = Json::object();
    holder["States"] = std::move(parsed);
    Field(holder, "States", out, json::Reader{&issues, ""});
    for (const auto& issue : issues) Debugger::LogError("StatesConfig -> " + issue);
    return true;
}
