// Object templates of the pools, sound sources, effects, pickups and panels: each member's description is its
// template's resource path.
#pragma once
#include <array>
#include <span>

#include "core/prefabs/EnumHelper.h"

// Plain integers are cast to this type, from the start-up list in PrefabsManager::Init and from
// PointType in CheckCampTowerPoints. Renumbering a member therefore changes which template such a
// number selects, and the cast itself rejects nothing: 5 becomes a value without a member.
enum class Prefabs {
    CampTowerPoint_Default = 3,
    CampTowerPoint_Tesla = 4,
    CurrencyContainer = 20,
    CurrencyGold = 21,
    CurrencyMoney = 22,
    BorderObject = 100,
    TowerUpgradeFx = 155,
    // Not the effect of DeathFxType::TankExplosion: that one loads from
    // Prefabs/Fx/DeathFx/ExplosionFx, this one from Prefabs/Fx/ExplosionFx.
    ExplosionFx = 156,
    PlayerLevelUpFx = 157,
    // The firework colours come in pairs, the plain one on an even number and its cluster on the
    // next: 950 and 951 for blue, up to 958 and 959 for yellow.
    FireworkBlue = 950,
    FireworkBlueCluster = 951,
    FireworkGreen = 952,
    FireworkGreenCluster = 953,
    FireworkPurple = 954,
    FireworkPurpleCluster = 955,
    FireworkRed = 956,
    FireworkRedCluster = 957,
    FireworkYellow = 958,
    FireworkYellowCluster = 959,
    WeaponPanel = 1000,
    // The path drops the last word of the name: Prefabs/AudioSource.
    AudioSourceObject = 1001,
    LuckyShotFx = 1002,
    FlyingCurrency = 1003,
    TowerPanel = 1004,
};

// A lookup goes by value, not by position, which the sparse numbers require: 155 is in the seventh
// row and gives Prefabs/Fx/TowerUpgradeFx. For 5 no row matches, and ToDescription returns "5",
// which is then used as if it were a path.
template <> struct EnumMembers<Prefabs> {
    static std::span<const EnumMember<Prefabs>> All() {
        // Raise this count with each new row; more rows than it allows do not compile.
        static constexpr std::array<EnumMember<Prefabs>, 24> members{{
            {Prefabs::CampTowerPoint_Default, "CampTowerPoint_Default", "Prefabs/CampTowerPoint_Default"},
            {Prefabs::CampTowerPoint_Tesla, "CampTowerPoint_Tesla", "Prefabs/CampTowerPoint_Tesla"},
            {Prefabs::CurrencyContainer, "CurrencyContainer", "Prefabs/CurrencyContainer"},
            {Prefabs::CurrencyGold, "CurrencyGold", "Prefabs/CurrencyGold"},
            {Prefabs::CurrencyMoney, "CurrencyMoney", "Prefabs/CurrencyMoney"},
            {Prefabs::BorderObject, "BorderObject", "Prefabs/BorderObject"},
            {Prefabs::TowerUpgradeFx, "TowerUpgradeFx", "Prefabs/Fx/TowerUpgradeFx"},
            {Prefabs::ExplosionFx, "ExplosionFx", "Prefabs/Fx/ExplosionFx"},
            {Prefabs::PlayerLevelUpFx, "PlayerLevelUpFx", "Prefabs/Fx/PlayerLevelUpFx"},
            {Prefabs::FireworkBlue, "FireworkBlue", "Prefabs/Fx/Firework/FireworkBlue"},
            {Prefabs::FireworkBlueCluster, "FireworkBlueCluster", "Prefabs/Fx/Firework/FireworkBlueCluster"},
            {Prefabs::FireworkGreen, "FireworkGreen", "Prefabs/Fx/Firework/FireworkGreen"},
            {Prefabs::FireworkGreenCluster, "FireworkGreenCluster",
             "Prefabs/Fx/Firework/FireworkGreenCluster"},
            {Prefabs::FireworkPurple, "FireworkPurple", "Prefabs/Fx/Firework/FireworkPurple"},
            {Prefabs::FireworkPurpleCluster, "FireworkPurpleCluster",
             "Prefabs/Fx/Firework/FireworkPurpleCluster"},
            {Prefabs::FireworkRed, "FireworkRed", "Prefabs/Fx/Firework/FireworkRed"},
            {Prefabs::FireworkRedCluster, "FireworkRedCluster", "Prefabs/Fx/Firework/FireworkRedCluster"},
            {Prefabs::FireworkYellow, "FireworkYellow", "Prefabs/Fx/Firework/FireworkYellow"},
            {Prefabs::FireworkYellowCluster, "FireworkYellowCluster",
             "Prefabs/Fx/Firework/FireworkYellowCluster"},
            {Prefabs::WeaponPanel, "WeaponPanel", "Prefabs/UI/WeaponPanel"},
            {Prefabs::AudioSourceObject, "AudioSourceObject", "Prefabs/AudioSource"},
            {Prefabs::LuckyShotFx, "LuckyShotFx", "Prefabs/Fx/LuckyShotFx"},
            {Prefabs::FlyingCurrency, "FlyingCurrency", "Prefabs/UI/FlyingCurrency"},
            {Prefabs::TowerPanel, "TowerPanel", "Prefabs/UI/TowerPanel"},
        }};
        return members;
    }
};
