/*
 * Publishes the hero's options both through the context and through the static Instance, and loads
 * them from their section. Weapons are named by id there and resolved to descriptions through
 * GameAssets; the other values are plain numbers or min-max pairs.
 */
#include "core/options/PlayerOptions.h"

#include "core/balance/GameAssets.h"
#include "core/options/PairFields.h"
#include "di/Injector.h"

using json::Field;

PlayerOptions::~PlayerOptions() {
    // Clears the pointer only if it still names this object, so destroying an older instance does
    // not unset a newer one.
    if (Instance == this) Instance = nullptr;
}

void PlayerOptions::OnBinding(di::Injector& binder) {
    Instance = this;
    binder.BindValue<PlayerOptions>(*this);
}

void PlayerOptions::ReadSceneData(const json::Json& s, const json::Reader& r) {
    std::vector<std::string> weaponIds;
    // Tells an absent key, which keeps the current list, from an empty array, which empties it.
    bool hasWeapons = s.contains("Weapons");
    Field(s, "Weapons", weaponIds, r);
    if (hasWeapons) {
        Weapons.clear();
        for (auto& id : weaponIds) {
            // Unknown ids are reported and skipped while the rest keep their order: with "a" known
            // and "b" not, ["b", "a"] yields one weapon, "a", which becomes the first.
            if (auto* weapon = GameAssets::FindWeapon(id))
                Weapons.push_back(weapon);
            else
                r.Issue("Weapons", "no weapon description with id " + id);
        }
    }
    Field(s, "DamageHitRadius", DamageHitRadius, r);
    Field(s, "EnemyAttackRadius", EnemyAttackRadius, r);
    Field(s, "EnemyFollowRadius", EnemyFollowRadius, r);
    Field(s, "AttackRangeRadiusRatio", AttackRangeRadiusRatio, r);
    Field(s, "AccelerationSpeed", AccelerationSpeed, r);
    Field(s, "DirectionChangingSpeed", DirectionChangingSpeed, r);
    Field(s, "TowerInfoShowingDistance", TowerInfoShowingDistance, r);
    Field(s, "MinMovingTouchShift", MinMovingTouchShift, r);
    Field(s, "FlagArrowShootHidingTime", FlagArrowShootHidingTime, r);
    Field(s, "MovingAimingSpeed", MovingAimingSpeed, r);
    Field(s, "StayingAimingSpeed", StayingAimingSpeed, r);
    Field(s, "DefaultGoldAmount", DefaultGoldAmount, r);
    PairField(s, "MinMaxPayCoinStep", MinMaxPayCoinStep, r);
    Field(s, "PayCoinSpeed", PayCoinSpeed, r);
    Field(s, "PayCoinDelay", PayCoinDelay, r);
    Field(s, "DeathDelay", DeathDelay, r);
    PairField(s, "CoinsSoundDelayMinMax", CoinsSoundDelayMinMax, r);
    Field(s, "MaxCoinSounds", MaxCoinSounds, r);
}
