// Object templates of the enemy kinds: a view with its tuning, a trigger collider on the "Enemy" layer, a
// path follower, a hit-point bar, an effect container and a one-body ragdoll with its look.
#pragma once

#include "core/prefabs/EnemyType.h"

namespace engine {
class GameObject;
}

void RegisterEnemyTemplates();

// Gives a figure standing for an enemy (one placed in a region before its attack) the body its kind
// is drawn with, so the real enemy that takes its place looks the same.
void AddEnemyLook(engine::GameObject& figure, EnemyType type);
