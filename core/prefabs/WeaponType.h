// Object templates of the hero's weapons: each member's description is its template's resource path.
#pragma once
#include <array>
#include <span>

#include "core/prefabs/EnumHelper.h"

// The numbers run from 0 to 8 without gaps, in the order of the table, yet EnumHelper finds a row
// by comparing values and not by index, so a new member may take any unused number.
enum class WeaponType {
    Assault = 0,
    GrenadeGun = 1,
    Shotgun = 2,
    Pistol = 3,
    MachineGun = 4,
    BMG = 5,
    Minigun = 6,
    TeslaGun = 7,
    Firethrower = 8,
};

template <> struct EnumMembers<WeaponType> {
    static std::span<const EnumMember<WeaponType>> All() {
        // Each path is Prefabs/Weapons/ plus the member name. The two are still separate texts:
        // moving a template means changing the description only, and ToName keeps its result.
        static constexpr std::array<EnumMember<WeaponType>, 9> members{{
            {WeaponType::Assault, "Assault", "Prefabs/Weapons/Assault"},
            {WeaponType::GrenadeGun, "GrenadeGun", "Prefabs/Weapons/GrenadeGun"},
            {WeaponType::Shotgun, "Shotgun", "Prefabs/Weapons/Shotgun"},
            {WeaponType::Pistol, "Pistol", "Prefabs/Weapons/Pistol"},
            {WeaponType::MachineGun, "MachineGun", "Prefabs/Weapons/MachineGun"},
            {WeaponType::BMG, "BMG", "Prefabs/Weapons/BMG"},
            {WeaponType::Minigun, "Minigun", "Prefabs/Weapons/Minigun"},
            {WeaponType::TeslaGun, "TeslaGun", "Prefabs/Weapons/TeslaGun"},
            {WeaponType::Firethrower, "Firethrower", "Prefabs/Weapons/Firethrower"},
        }};
        return members;
    }
};
