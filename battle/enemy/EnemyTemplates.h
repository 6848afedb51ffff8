// Object templates of the enemy kinds: a view with its tuning, a trigger collider on the "Enemy" layer, a
// path follower, a hit-point bar, an effect container and a one-body ragdoll with its look.
#pragma once

void RegisterEnemyTemplates();
