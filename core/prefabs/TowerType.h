// Object templates of towers: each member's description is its template's resource path.
#pragma once
#include <array>
#include <span>

#include "core/prefabs/EnumHelper.h"

// Each kind is a default followed by three upgrades on consecutive numbers, so default + n is
// upgrade n: 10 + 2 is Tesla_2 and 24 + 2 is UpgradeShotgunTower_2. The kinds do not each start on
// a ten, though: the shotgun towers follow the flame towers at 24, so dividing by 10 does not tell
// the kind (23 and 24 both give 2).
enum class TowerType {
    Default = 0,
    Upgraded_1 = 1,
    Upgraded_2 = 2,
    Upgraded_3 = 3,
    DefaultTesla = 10,
    Tesla_1 = 11,
    Tesla_2 = 12,
    Tesla_3 = 13,
    DefaultFlameTower = 20,
    FlameTower_1 = 21,
    FlameTower_2 = 22,
    FlameTower_3 = 23,
    DefaultShotgunTower = 24,
    UpgradeShotgunTower_1 = 25,
    UpgradeShotgunTower_2 = 26,
    UpgradeShotgunTower_3 = 27,
};

// PrefabsManager::Init and CheckCampTowerPoints both cast plain integers to this type. The check
// uses Find on this table to refuse numbers without a row, such as 14; Init makes no such test, so
// 14 becomes the path "14" and is logged if no template has it.
template <> struct EnumMembers<TowerType> {
    static std::span<const EnumMember<TowerType>> All() {
        static constexpr std::array<EnumMember<TowerType>, 16> members{{
            {TowerType::Default, "Default", "Prefabs/Towers/Cannon/DefaultTower"},
            {TowerType::Upgraded_1, "Upgraded_1", "Prefabs/Towers/Cannon/UpgradedTower_1"},
            {TowerType::Upgraded_2, "Upgraded_2", "Prefabs/Towers/Cannon/UpgradedTower_2"},
            {TowerType::Upgraded_3, "Upgraded_3", "Prefabs/Towers/Cannon/UpgradedTower_3"},
            {TowerType::DefaultTesla, "DefaultTesla", "Prefabs/Towers/Tesla/DefaultTesla"},
            {TowerType::Tesla_1, "Tesla_1", "Prefabs/Towers/Tesla/Tesla_1"},
            {TowerType::Tesla_2, "Tesla_2", "Prefabs/Towers/Tesla/Tesla_2"},
            {TowerType::Tesla_3, "Tesla_3", "Prefabs/Towers/Tesla/Tesla_3"},
            {TowerType::DefaultFlameTower, "DefaultFlameTower", "Prefabs/Towers/Flame/DefaultFlameTower"},
            {TowerType::FlameTower_1, "FlameTower_1", "Prefabs/Towers/Flame/FlameTower_1"},
            {TowerType::FlameTower_2, "FlameTower_2", "Prefabs/Towers/Flame/FlameTower_2"},
            {TowerType::FlameTower_3, "FlameTower_3", "Prefabs/Towers/Flame/FlameTower_3"},
            {TowerType::DefaultShotgunTower, "DefaultShotgunTower",
             "Prefabs/Towers/Shotgun/DefaultShotgunTower"},
            {TowerType::UpgradeShotgunTower_1, "UpgradeShotgunTower_1",
             "Prefabs/Towers/Shotgun/UpgradeShotgunTower_1"},
            {TowerType::UpgradeShotgunTower_2, "UpgradeShotgunTower_2",
             "Prefabs/Towers/Shotgun/UpgradeShotgunTower_2"},
            {TowerType::UpgradeShotgunTower_3, "UpgradeShotgunTower_3",
             "Prefabs/Towers/Shotgun/UpgradeShotgunTower_3"},
        }};
        return members;
    }
};
