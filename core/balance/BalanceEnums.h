// Enumerations of the balance and offer records (written as their integer values).
#pragma once
#include "core/balance/ShowingOrderPopupCase.h"
#include "core/json/JsonFields.h"
#include "core/save/SaveEnums.h"
#include "core/types/DamageEffectType.h"

// Because records hold the numbers, renumbering or reordering these values would change what
// existing records mean. Add new ones at the end.
enum class WeaponStatType { Damage = 0, ShootingRate = 1, Distance = 2, LuckyHitChance = 3 };
enum class TowerDamageType { Bullet = 0, Flame = 1, Ice = 2, Acid = 3 };
enum class PlayerStatsType { HP = 0, Speed = 1, Recovery = 2 };
enum class ItemType {
    Weapon = 0,
    Currency_Soft = 1,
    Currency_Hard = 2,
    NoAds = 3,
    Skin = 4,
    Drone = 5,
    Ticket = 6
};

// Each max names the last enumerator, here 3, and has to move when a higher one is added.
template <> struct json::EnumRange<WeaponStatType> {
    static constexpr auto max = WeaponStatType::LuckyHitChance;
};
template <> struct json::EnumRange<TowerDamageType> { static constexpr auto max = TowerDamageType::Acid; };
template <> struct json::EnumRange<PlayerStatsType> {
    static constexpr auto max = PlayerStatsType::Recovery;
};
template <> struct json::EnumRange<ItemType> { static constexpr auto max = ItemType::Ticket; };
// This enum and DamageEffectType are declared in other headers, so a value added there needs its
// max raised here.
template <> struct json::EnumRange<ShowingOrderPopupCase> {
    static constexpr auto max = ShowingOrderPopupCase::IgnoreCase;
};
template <> struct json::EnumRange<DamageEffectType> {
    static constexpr auto max = DamageEffectType::Burning;
};
