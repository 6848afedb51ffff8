// Object templates of effects played when an enemy appears: each member's description is its template's
// resource path.
#pragma once
#include <array>
#include <span>

#include "core/prefabs/EnumHelper.h"

enum class SpawnFxType {
    None = 0,
    SpawnFx = 1,
};

template <> struct EnumMembers<SpawnFxType> {
    static std::span<const EnumMember<SpawnFxType>> All() {
        static constexpr std::array<EnumMember<SpawnFxType>, 2> members{{
            {SpawnFxType::None, "None", ""},
            {SpawnFxType::SpawnFx, "SpawnFx", "Prefabs/Fx/SpawnFx/SpawnFx"},
        }};
        return members;
    }
};
