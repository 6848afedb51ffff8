// Object templates of enemies placed in a region in advance (loaded straight from resources): each member's
// description is its template's resource path.
#pragma once
#include <array>
#include <span>

#include "core/prefabs/EnumHelper.h"

// Numbers up to 11 match those of EnemyType, but Kami is 12 here and 21 there, so a cast between
// the two enumerations does not carry every member over.
enum class FakeEnemyType {
    Default = 0,
    Lvl_2 = 1,
    Lvl_3 = 2,
    Lvl_4 = 3,
    Lvl_5 = 4,
    Spider_Lvl_1 = 10,
    Spider_Lvl_2 = 11,
    Kami = 12,
};

// TemplateEnum in PrefabsManager does not list this type, so LoadPrefab(value) logs an error
// instead of resolving a path. EnumHelper::ToDescription still reads the path from this table, and
// that text can be loaded as a plain path.
template <> struct EnumMembers<FakeEnemyType> {
    static std::span<const EnumMember<FakeEnemyType>> All() {
        static constexpr std::array<EnumMember<FakeEnemyType>, 8> members{{
            {FakeEnemyType::Default, "Default", "Prefabs/Enemies/FakeEnemies/Fake_DefaultEnemy"},
            {FakeEnemyType::Lvl_2, "Lvl_2", "Prefabs/Enemies/FakeEnemies/Fake_EnemyLvl2"},
            {FakeEnemyType::Lvl_3, "Lvl_3", "Prefabs/Enemies/FakeEnemies/Fake_EnemyLvl3"},
            {FakeEnemyType::Lvl_4, "Lvl_4", "Prefabs/Enemies/FakeEnemies/Fake_EnemyLvl4"},
            {FakeEnemyType::Lvl_5, "Lvl_5", "Prefabs/Enemies/FakeEnemies/Fake_EnemyLvl5"},
            {FakeEnemyType::Spider_Lvl_1, "Spider_Lvl_1", "Prefabs/Enemies/FakeEnemies/Fake_Spider_Lvl1"},
            {FakeEnemyType::Spider_Lvl_2, "Spider_Lvl_2", "Prefabs/Enemies/FakeEnemies/Fake_Spider_Lvl2"},
            {FakeEnemyType::Kami, "Kami", "Prefabs/Enemies/FakeEnemies/Fake_DefaultEnemy_Kami"},
        }};
        return members;
    }
};
