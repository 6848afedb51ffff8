// Object templates of effects played when an enemy dies: each member's description is its template's resource
// path.
#pragma once
#include <array>
#include <span>

#include "core/prefabs/EnumHelper.h"

enum class DeathFxType {
    None = 0,
    TankExplosion = 1,
};

template <> struct EnumMembers<DeathFxType> {
    static std::span<const EnumMember<DeathFxType>> All() {
        static constexpr std::array<EnumMember<DeathFxType>, 2> members{{
            {DeathFxType::None, "None", ""},
            {DeathFxType::TankExplosion, "TankExplosion", "Prefabs/Fx/DeathFx/ExplosionFx"},
        }};
        return members;
    }
};
