// What a shot needs: the bullet and muzzle-effect kinds, the target (none for a straight shot), the muzzle
// and who fires. Weapons keep one model and change its target before each shot.
#pragma once
#include "core/model/IEnemy.h"
#include "core/prefabs/BulletType.h"
#include "core/prefabs/ShootFxType.h"
#include "core/types/DamageSourceType.h"
#include "engine/Handle.h"

namespace engine {
class Transform;
}

struct SpawnBulletModel {
    SpawnBulletModel() = default;
    SpawnBulletModel(BulletType bulletPrefab, ShootFxType fxPrefab, engine::Handle<IEnemy> targetEnemy,
                     engine::Transform* firePosition, DamageSourceType sourceType, float customDamage,
                     bool ignoreTargetY)
        : BulletPrefab(bulletPrefab), FxPrefab(fxPrefab), TargetEnemy(targetEnemy),
          FirePosition(firePosition), SourceType(sourceType), CustomDamage(customDamage),
          IgnoreTargetY(ignoreTargetY) {}

    BulletType BulletPrefab{};
    ShootFxType FxPrefab{};
    // Empty means a straight shot along the muzzle's forward.
    engine::Handle<IEnemy> TargetEnemy;
    // The muzzle: its position, and for straight shots its direction.
    engine::Transform* FirePosition = nullptr;
    DamageSourceType SourceType = DamageSourceType::Player;
    // Below 0: the bullet keeps its own damage; 0 or more replaces it.
    float CustomDamage = -1.f;
    bool IgnoreTargetY = false;
};
