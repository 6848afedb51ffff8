// The stats of one weapon level in the weapon's balance record.
#pragma once

enum class WeaponStatType {
    Damage = 0,
    ShootingRate = 1,   // shots per second
    Distance = 2,       // attack range
    LuckyHitChance = 3, // 0 to 1
};
