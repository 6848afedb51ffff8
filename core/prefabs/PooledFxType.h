// Object templates of pooled battle effects: each member's description is its template's resource path.
#pragma once
#include <array>
#include <span>

#include "core/prefabs/EnumHelper.h"

enum class PooledFxType {
    EarnCoinFx = 0,
    EnemyDamageFx = 1,
    EnemyBurnFx = 2,
    // The one member whose path does not end in its own name: the row leads to FreezeCloud, so a
    // template must be looked up through the table.
    EnemySlowingFx = 3,
    SplashExplosionFx = 4,
    EnemyHitExplosionFx = 5,
    SplashExplosionSmallFx = 6,
};

template <> struct EnumMembers<PooledFxType> {
    static std::span<const EnumMember<PooledFxType>> All() {
        // Find scans from the top and stops at the first equal value, so rows need distinct
        // values; their order otherwise does not change the result. SplashExplosionFx, for
        // example, is found on the fifth comparison.
        static constexpr std::array<EnumMember<PooledFxType>, 7> members{{
            {PooledFxType::EarnCoinFx, "EarnCoinFx", "Prefabs/Fx/EarnCoinFx"},
            {PooledFxType::EnemyDamageFx, "EnemyDamageFx", "Prefabs/Fx/EnemyDamageFx"},
            {PooledFxType::EnemyBurnFx, "EnemyBurnFx", "Prefabs/Fx/EnemyBurnFx"},
            {PooledFxType::EnemySlowingFx, "EnemySlowingFx", "Prefabs/Fx/FreezeCloud"},
            {PooledFxType::SplashExplosionFx, "SplashExplosionFx", "Prefabs/Fx/SplashExplosionFx"},
            {PooledFxType::EnemyHitExplosionFx, "EnemyHitExplosionFx", "Prefabs/Fx/EnemyHitExplosionFx"},
            {PooledFxType::SplashExplosionSmallFx, "SplashExplosionSmallFx",
             "Prefabs/Fx/SplashExplosionSmallFx"},
        }};
        return members;
    }
};
