// A hit effect to play on a damaged object: the effect kind, the transform whose forward gives the hit
// direction, the object that will parent the effect and how far from its centre the effect may sit.
#pragma once
#include "core/prefabs/PooledFxType.h"

namespace engine {
class Transform;
}

struct SpawnDamageFxModel {
    SpawnDamageFxModel() = default;
    SpawnDamageFxModel(PooledFxType fxType, engine::Transform* damagePosition,
                       engine::Transform* damagedObject, float hitRadius)
        : FxType(fxType), DamagePosition(damagePosition), DamagedObject(damagedObject), HitRadius(hitRadius) {
    }

    PooledFxType FxType{};
    engine::Transform* DamagePosition = nullptr;
    engine::Transform* DamagedObject = nullptr;
    float HitRadius = 0.f;
};
