// An enemy to put on the field: its kind, where it appears, its spawn effect and, for camp attackers, the
// point its walk to the gates is measured from.
#pragma once
#include <glm/vec3.hpp>

#include "core/prefabs/EnemyType.h"
#include "core/prefabs/SpawnFxType.h"

struct SpawnEnemyModel {
    SpawnEnemyModel(EnemyType type, const glm::vec3& spawnPosition, const glm::vec3& attackPoint,
                    bool attackCamp)
        : type(type), spawnPosition(spawnPosition), attackPoint(attackPoint), attackCamp(attackCamp) {}
    // An offspring: it attacks the camp from where it appears.
    SpawnEnemyModel(EnemyType type, const glm::vec3& spawnPosition, SpawnFxType spawnFx)
        : type(type), spawnPosition(spawnPosition), spawnFx(spawnFx), attackPoint(spawnPosition),
          attackCamp(true) {}

    EnemyType Type() const { return type; }
    const glm::vec3& SpawnPosition() const { return spawnPosition; }
    SpawnFxType SpawnFx() const { return spawnFx; }
    const glm::vec3& AttackPoint() const { return attackPoint; }
    bool AttackCamp() const { return attackCamp; }

private:
    EnemyType type;
    glm::vec3 spawnPosition;
    SpawnFxType spawnFx = SpawnFxType::None;
    glm::vec3 attackPoint;
    bool attackCamp;
};
