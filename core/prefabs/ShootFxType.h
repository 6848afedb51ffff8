// Object templates of shot effects: each member's description is its template's resource path.
#pragma once
#include <array>
#include <span>

#include "core/prefabs/EnumHelper.h"

// The tens separate the tesla, grenade and shotgun effects, while 0 to 2 hold the player and
// cannon ones. Values between, such as 3 or 11, have no row, so EnumHelper::Find returns null for
// them.
enum class ShootFxType {
    // The path ends in PlayerShoot, without the Fx of the name.
    PlayerShootFx = 0,
    CannonShootFx_1 = 1,
    CannonShootFx_2 = 2,
    TeslaShootFx_0 = 10,
    GrenadeShootFx_0 = 20,
    ShotgunShootFx_0 = 30,
};

// TemplateEnum lists this type, so PrefabsManager accepts its values directly.
template <> struct EnumMembers<ShootFxType> {
    static std::span<const EnumMember<ShootFxType>> All() {
        static constexpr std::array<EnumMember<ShootFxType>, 6> members{{
            {ShootFxType::PlayerShootFx, "PlayerShootFx", "Prefabs/Fx/ShootFx/PlayerShoot"},
            {ShootFxType::CannonShootFx_1, "CannonShootFx_1", "Prefabs/Fx/ShootFx/CannonShootFx_1"},
            {ShootFxType::CannonShootFx_2, "CannonShootFx_2", "Prefabs/Fx/ShootFx/CannonShootFx_2"},
            {ShootFxType::TeslaShootFx_0, "TeslaShootFx_0", "Prefabs/Fx/ShootFx/TeslaShootFx_0"},
            {ShootFxType::GrenadeShootFx_0, "GrenadeShootFx_0", "Prefabs/Fx/ShootFx/GrenadeShootFx_0"},
            {ShootFxType::ShotgunShootFx_0, "ShotgunShootFx_0", "Prefabs/Fx/ShootFx/ShotgunShootFx_0"},
        }};
        return members;
    }
};
