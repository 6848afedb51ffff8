// Object templates of enemies: each member's description is its template's resource path.
#pragma once
#include <array>
#include <span>

#include "core/prefabs/EnumHelper.h"

// PrefabsManager keys a resolved path by the enumeration's type and this number, so Default here
// and another enumeration's 0 keep separate entries. The numbers have gaps (5 to 9, 12 to 19), and
// a value in a gap has no row: ToDescription of 5 gives the text "5", not a path.
enum class EnemyType {
    Default = 0,
    Lvl_2 = 1,
    Lvl_3 = 2,
    Lvl_4 = 3,
    Lvl_5 = 4,
    Spider_Lvl_1 = 10,
    Spider_Lvl_2 = 11,
    EnemiesCar_Lvl_1 = 20,
    Kami = 21,
    Heli = 22,
    Plane = 23,
    // Its path ends in EnemyLvl2_1, so the path cannot be built from the member name.
    Lvl_2_Armor = 24,
};

template <> struct EnumMembers<EnemyType> {
    static std::span<const EnumMember<EnemyType>> All() {
        static constexpr std::array<EnumMember<EnemyType>, 12> members{{
            {EnemyType::Default, "Default", "Prefabs/Enemies/DefaultEnemy"},
            {EnemyType::Lvl_2, "Lvl_2", "Prefabs/Enemies/EnemyLvl2"},
            {EnemyType::Lvl_3, "Lvl_3", "Prefabs/Enemies/EnemyLvl3"},
            {EnemyType::Lvl_4, "Lvl_4", "Prefabs/Enemies/EnemyLvl4"},
            {EnemyType::Lvl_5, "Lvl_5", "Prefabs/Enemies/EnemyLvl5"},
            {EnemyType::Spider_Lvl_1, "Spider_Lvl_1", "Prefabs/Enemies/Spider_Lvl1"},
            {EnemyType::Spider_Lvl_2, "Spider_Lvl_2", "Prefabs/Enemies/Spider_Lvl2"},
            {EnemyType::EnemiesCar_Lvl_1, "EnemiesCar_Lvl_1", "Prefabs/Enemies/EnemiesCar_Lvl1"},
            {EnemyType::Kami, "Kami", "Prefabs/Enemies/DefaultEnemy_Kami"},
            {EnemyType::Heli, "Heli", "Prefabs/Enemies/EnemyHeli"},
            {EnemyType::Plane, "Plane", "Prefabs/Enemies/EnemyPlane"},
            {EnemyType::Lvl_2_Armor, "Lvl_2_Armor", "Prefabs/Enemies/EnemyLvl2_1"},
        }};
        // The table has static storage, so the span stays valid after the return.
        return members;
    }
};
