// Object templates of bullets of the hero, the towers and the enemies: each member's description is its
// template's resource path.
#pragma once
#include <array>
#include <span>

#include "core/prefabs/EnumHelper.h"

// The numbers are explicit and have gaps (54 is followed by 60, 62 by 70), so a value is no index
// into an array or into the member table. Names differ in letter case too: ShotgunBullet_0 is 80,
// while ShotGunBullet_1 is 104.
enum class BulletType {
    DefaultBullet = 50,
    CannonBullet_1 = 51,
    CannonBullet_2 = 52,
    CannonBullet_3 = 53,
    DefaultBullet_Big = 54,
    TeslaBullet_0 = 60,
    TeslaBullet_1 = 61,
    TeslaBullet_2 = 62,
    GrenadeBullet_0 = 70,
    ShotgunBullet_0 = 80,
    PlaneBomb_0 = 90,
    MinigunBullet_0 = 100,
    MachineGunBullet_1 = 101,
    MachineGunBullet_2 = 102,
    MachineGunBullet_3 = 103,
    ShotGunBullet_1 = 104,
    ShotGunBullet_2 = 105,
    ShotGunBullet_3 = 106,
};

// Lists the kinds for code that walks them, each with its value, its name and its template path.
// BulletsPool builds its pools from this list, so a kind added to the enum alone would get no
// pool.
template <> struct EnumMembers<BulletType> {
    static std::span<const EnumMember<BulletType>> All() {
        // The size is written out and must grow with the list: an extra entry fails to compile,
        // while a size too large leaves zeroed entries at the end. Paths are spelled out because
        // they need not match the name: DefaultBullet_Big uses DefaultBulletBig. Static storage
        // keeps the returned span valid after the call.
        static constexpr std::array<EnumMember<BulletType>, 18> members{{
            {BulletType::DefaultBullet, "DefaultBullet", "Prefabs/Bullets/DefaultBullet"},
            {BulletType::CannonBullet_1, "CannonBullet_1", "Prefabs/Bullets/CannonBullet_1"},
            {BulletType::CannonBullet_2, "CannonBullet_2", "Prefabs/Bullets/CannonBullet_2"},
            {BulletType::CannonBullet_3, "CannonBullet_3", "Prefabs/Bullets/CannonBullet_3"},
            {BulletType::DefaultBullet_Big, "DefaultBullet_Big", "Prefabs/Bullets/DefaultBulletBig"},
            {BulletType::TeslaBullet_0, "TeslaBullet_0", "Prefabs/Bullets/TeslaBullet_0"},
            {BulletType::TeslaBullet_1, "TeslaBullet_1", "Prefabs/Bullets/TeslaBullet_1"},
            {BulletType::TeslaBullet_2, "TeslaBullet_2", "Prefabs/Bullets/TeslaBullet_2"},
            {BulletType::GrenadeBullet_0, "GrenadeBullet_0", "Prefabs/Bullets/GrenadeBullet_0"},
            {BulletType::ShotgunBullet_0, "ShotgunBullet_0", "Prefabs/Bullets/ShotgunBullet_0"},
            {BulletType::PlaneBomb_0, "PlaneBomb_0", "Prefabs/Bullets/PlaneBomb_0"},
            {BulletType::MinigunBullet_0, "MinigunBullet_0", "Prefabs/Bullets/MinigunBullet_0"},
            {BulletType::MachineGunBullet_1, "MachineGunBullet_1", "Prefabs/Bullets/MachineGunBullet_1"},
            {BulletType::MachineGunBullet_2, "MachineGunBullet_2", "Prefabs/Bullets/MachineGunBullet_2"},
            {BulletType::MachineGunBullet_3, "MachineGunBullet_3", "Prefabs/Bullets/MachineGunBullet_3"},
            {BulletType::ShotGunBullet_1, "ShotGunBullet_1", "Prefabs/Bullets/ShotGunBullet_1"},
            {BulletType::ShotGunBullet_2, "ShotGunBullet_2", "Prefabs/Bullets/ShotGunBullet_2"},
            {BulletType::ShotGunBullet_3, "ShotGunBullet_3", "Prefabs/Bullets/ShotGunBullet_3"},
        }};
        return members;
    }
};
