// The region configuration: per region its enemy multipliers, win reward, the enemies placed in its first
// wave and the start delay and spawn stages of each barrack. It travels as a JSON array whose keys are
// the member names (enumerations as integers); the override values of a placed enemy are written only
// when it overrides.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/json/JsonFields.h"
#include "core/prefabs/EnemyType.h"

struct SimpleVector3 {
    float X = 0.f, Y = 0.f, Z = 0.f;
};
struct SimpleVector2Int {
    int X = 0, Y = 0;
};

struct FakeEnemyRemoteInfo {
    EnemyType Type = EnemyType::Default;
    SimpleVector3 Position;
    SimpleVector3 Rotation; // Euler angles, degrees
    bool OverrideValues = false;
    float HitPoints = 0.f;
    float XpPoints = 0.f;
    float DamageAmount = 0.f;
    float DamageHitRadius = 0.f;
    int RewardAmount = 0;
    float HardDropChances = 0.05f;
    SimpleVector2Int MinMaxHardAmount{0, 3};
    float AttackDistance = 0.f;
    float PlayerAttackDamage = 0.f;
    SimpleVector3 MinMaxMovingSpeed{1.f, 1.f, 0.f}; // X minimum, Y maximum
    float UnfollowDistance = 0.f;
};

// A barrack's spawn stage as the configuration carries it.
struct RemoteSpawnStage {
    EnemyType Type = EnemyType::Default;
    int Count = 0;
    float SpawnRate = 1.f;
    bool IsFlagDefenders = false;
    bool SpawnFirstWithoutDelay = false;
};

struct BarrackRemoteInfo {
    float StartDelay = 0.f;
    std::vector<RemoteSpawnStage> SpawnStages;
};

struct StateRemoteInfo {
    std::string Id;
    float HpMultiplier = 1.f;
    float SpeedMultiplier = 1.f;
    int StateNumber = 0;
    int WinReward = 0;
    std::vector<FakeEnemyRemoteInfo> FirstWaveEnemies;
    std::vector<BarrackRemoteInfo> StateBarracks;
};

void Read(const json::Json& j, SimpleVector3& o, const json::Reader& r);
void Read(const json::Json& j, SimpleVector2Int& o, const json::Reader& r);
void Read(const json::Json& j, FakeEnemyRemoteInfo& o, const json::Reader& r);
void Read(const json::Json& j, RemoteSpawnStage& o, const json::Reader& r);
void Read(const json::Json& j, BarrackRemoteInfo& o, const json::Reader& r);
void Read(const json::Json& j, StateRemoteInfo& o, const json::Reader& r);
json::Json Write(const SimpleVector3& v);
json::Json Write(const SimpleVector2Int& v);
json::Json Write(const FakeEnemyRemoteInfo& v);
json::Json Write(const RemoteSpawnStage& v);
json::Json Write(const BarrackRemoteInfo& v);
json::Json Write(const StateRemoteInfo& v);

// Parses a configuration text. False, with the reason in `error`, when it is not a JSON array (then
// `out` is left empty); problems inside records (a bad value, an unknown enemy type, which becomes
// `Default`) are logged and their records kept.
bool ParseStatesConfig(std::string_view text, std::vector<StateRemoteInfo>& out, std::string& error);
