// One spawn stage of a barrack: `Count` enemies of one type at `SpawnRate` per second, as camp attackers
// or as flag defenders. Editor data, partly replaced by the remote level data.
#pragma once
#include "core/prefabs/EnemyType.h"

struct BarrackSpawnStage {
    EnemyType Type = EnemyType::Default;
    int Count = 0;
    float SpawnRate = 1.f; // enemies per second; above 0
    bool IsFlagDefenders = false;
    bool SpawnFirstWithoutDelay = false;
};
