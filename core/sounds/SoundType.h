// The game's sounds, one member a sound; values are stored in scene data and weapon records.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/json/JsonFields.h"
#include "core/prefabs/EnumHelper.h"

// Each value is written out because stored data may hold the number: renumbering or reusing one
// would make existing data play another sound. A new member goes at the end with the next free
// number, 57, and needs a row in the table below and a new upper bound in EnumRange. The order is
// not strictly by family, so a range of values does not reliably pick one out.
enum class SoundType {
    WeaponPistol = 0,
    WeaponShotgun = 1,
    WeaponRifle = 2,
    WeaponMachineGun = 3,
    WeaponGrenadeGun = 4,
    WeaponUnlock = 5,
    WeaponChange = 6,
    WeaponBuyUpgrade = 7,
    EnemyAttackStart = 8,
    EnemyDeath = 9,
    EnemyExplode = 10,
    EnemySplashHit = 11,
    EnemyPlane = 12,
    EnemyHelicopter = 13,
    EnemyTank = 14,
    TurretBuyUpgrade = 15,
    TurretBasicShoot = 16,
    TurretAdvancedShoot = 17,
    TurretTeslaShoot = 18,
    TurretFlameThrower = 19,
    BaseUpgrade = 20,
    BaseLose = 21,
    PlayerLevelUp = 22,
    PlayerDeath = 23,
    PlayerWin = 24,
    PlayerPay = 25,
    PlayerWalk = 26,
    BaseMove = 27,
    BaseFireworks = 28,
    PlayerUpgrade = 29,
    UpgradePlayerPopupShow = 30,
    PopupClose = 31,
    LosePopupShow = 32,
    FlagChange = 33,
    BaseHeal = 34,
    WinPopupShow = 35,
    // The weapon members do not form one block: they run from 0 to 7, then come 36, 37, 40 and 50,
    // so a test such as value <= 7 misses some.
    WeaponMinigun = 36,
    WeaponBMG = 37,
    EnemyHummer = 38,
    LuckyShot = 39,
    WeaponFirethrower = 40,
    BasicPopupShow = 41,
    // The member does not make a sound music. IsMusic looks at the entry's Genre alone, so a
    // MusicAttack1 entry with Genre Default is played as an ordinary sound.
    MusicAttack1 = 42,
    MusicAttack2 = 43,
    MusicAttack3 = 44,
    MusicNoAttack1 = 45,
    MusicNoAttack2 = 46,
    PlayerPayHard = 47,
    DroneFly = 48,
    DroneShoot = 49,
    WeaponUnlockWithHard = 50,
    ShopPopupShow = 51,
    NotEnoughMoneyInShop = 52,
    SpeechBubble = 53,
    TurretBuyWithSoft = 54,
    TurretBuyWithHard = 55,
    // The highest value, which EnumRange repeats as its upper bound. This sound, too, joins a
    // rotation only if its entry has a music genre.
    MusicShop = 56,
};

// Pairs each member with its name as text. EnumField matches these names when scene data gives
// Type as a string, and GameSound names its object after them, so after a changed spelling, data
// with the old one is reported and keeps the default type.
template <> struct EnumMembers<SoundType> {
    static std::span<const EnumMember<SoundType>> All() {
        // 57 rows for the values 0 to 56. The count has to grow with a new row, as more rows than
        // the count do not compile.
        static constexpr std::array<EnumMember<SoundType>, 57> members{{
            {SoundType::WeaponPistol, "WeaponPistol", ""},
            {SoundType::WeaponShotgun, "WeaponShotgun", ""},
            {SoundType::WeaponRifle, "WeaponRifle", ""},
            {SoundType::WeaponMachineGun, "WeaponMachineGun", ""},
            {SoundType::WeaponGrenadeGun, "WeaponGrenadeGun", ""},
            {SoundType::WeaponUnlock, "WeaponUnlock", ""},
            {SoundType::WeaponChange, "WeaponChange", ""},
            {SoundType::WeaponBuyUpgrade, "WeaponBuyUpgrade", ""},
            {SoundType::EnemyAttackStart, "EnemyAttackStart", ""},
            {SoundType::EnemyDeath, "EnemyDeath", ""},
            {SoundType::EnemyExplode, "EnemyExplode", ""},
            {SoundType::EnemySplashHit, "EnemySplashHit", ""},
            {SoundType::EnemyPlane, "EnemyPlane", ""},
            {SoundType::EnemyHelicopter, "EnemyHelicopter", ""},
            {SoundType::EnemyTank, "EnemyTank", ""},
            {SoundType::TurretBuyUpgrade, "TurretBuyUpgrade", ""},
            {SoundType::TurretBasicShoot, "TurretBasicShoot", ""},
            {SoundType::TurretAdvancedShoot, "TurretAdvancedShoot", ""},
            {SoundType::TurretTeslaShoot, "TurretTeslaShoot", ""},
            {SoundType::TurretFlameThrower, "TurretFlameThrower", ""},
            {SoundType::BaseUpgrade, "BaseUpgrade", ""},
            {SoundType::BaseLose, "BaseLose", ""},
            {SoundType::PlayerLevelUp, "PlayerLevelUp", ""},
            {SoundType::PlayerDeath, "PlayerDeath", ""},
            {SoundType::PlayerWin, "PlayerWin", ""},
            {SoundType::PlayerPay, "PlayerPay", ""},
            {SoundType::PlayerWalk, "PlayerWalk", ""},
            {SoundType::BaseMove, "BaseMove", ""},
            {SoundType::BaseFireworks, "BaseFireworks", ""},
            {SoundType::PlayerUpgrade, "PlayerUpgrade", ""},
            {SoundType::UpgradePlayerPopupShow, "UpgradePlayerPopupShow", ""},
            {SoundType::PopupClose, "PopupClose", ""},
            {SoundType::LosePopupShow, "LosePopupShow", ""},
            {SoundType::FlagChange, "FlagChange", ""},
            {SoundType::BaseHeal, "BaseHeal", ""},
            {SoundType::WinPopupShow, "WinPopupShow", ""},
            {SoundType::WeaponMinigun, "WeaponMinigun", ""},
            {SoundType::WeaponBMG, "WeaponBMG", ""},
            {SoundType::EnemyHummer, "EnemyHummer", ""},
            {SoundType::LuckyShot, "LuckyShot", ""},
            {SoundType::WeaponFirethrower, "WeaponFirethrower", ""},
            {SoundType::BasicPopupShow, "BasicPopupShow", ""},
            {SoundType::MusicAttack1, "MusicAttack1", ""},
            {SoundType::MusicAttack2, "MusicAttack2", ""},
            {SoundType::MusicAttack3, "MusicAttack3", ""},
            {SoundType::MusicNoAttack1, "MusicNoAttack1", ""},
            {SoundType::MusicNoAttack2, "MusicNoAttack2", ""},
            {SoundType::PlayerPayHard, "PlayerPayHard", ""},
            {SoundType::DroneFly, "DroneFly", ""},
            {SoundType::DroneShoot, "DroneShoot", ""},
            {SoundType::WeaponUnlockWithHard, "WeaponUnlockWithHard", ""},
            {SoundType::ShopPopupShow, "ShopPopupShow", ""},
            {SoundType::NotEnoughMoneyInShop, "NotEnoughMoneyInShop", ""},
            {SoundType::SpeechBubble, "SpeechBubble", ""},
            {SoundType::TurretBuyWithSoft, "TurretBuyWithSoft", ""},
            {SoundType::TurretBuyWithHard, "TurretBuyWithHard", ""},
            {SoundType::MusicShop, "MusicShop", ""},
        }};
        // The span points into the static array, so it stays valid after the call and no row is
        // copied.
        return members;
    }
};

// Names the last member, not the number of members: 56, not 57.
template <> struct json::EnumRange<SoundType> { static constexpr auto max = SoundType::MusicShop; };

// The member named `name`, if any.
inline std::optional<SoundType> SoundTypeFromName(std::string_view name) {
    // Compares in table order and exactly, case included: "DroneFly" gives the member with value
    // 48, "dronefly" gives nothing.
    for (const auto& member : EnumMembers<SoundType>::All())
        if (member.name == name) return member.value;
    return std::nullopt;
}
