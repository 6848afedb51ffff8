// The lasting effect a hit may leave on an enemy.
#pragma once

enum class DamageEffectType : int {
    None = 0,
    Slowing = 1,
    Burning = 2,
};
