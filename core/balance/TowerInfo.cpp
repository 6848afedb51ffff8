/*
 * Fills tower descriptions and the currency amounts inside them from JSON, one key at a time. One
 * Read serves both tower classes by asking the object for its real type.
 */
#include "core/balance/TowerInfo.h"

#include "core/save/SaveInfo.h"

using json::Field;

void Read(const json::Json& j, CurrencyInfo& o, const json::Reader& r) {
    Field(j, "Type", o.Type, r);
    Field(j, "Amount", o.Amount, r);
    Field(j, "DoSound", o.DoSound, r);
}

void Read(const json::Json& j, TowerInfo& o, const json::Reader& r) {
    Field(j, "Id", o.Id, r);
    // The data holds the name without its folder, since PrefabPath puts Prefabs/Towers/ in front
    // of it.
    Field(j, "prefabPath", o.prefabPath, r);
    Field(j, "BuyPrice", o.BuyPrice, r);
    Field(j, "UnlockPrice", o.UnlockPrice, r);
    Field(j, "UnlockLevel", o.UnlockLevel, r);
    Field(j, "Icon", o.Icon, r);
    Field(j, "LockedIcon", o.LockedIcon, r);
    Field(j, "TypeIcon", o.TypeIcon, r);
    Field(j, "TypeBackIcon", o.TypeBackIcon, r);
    Field(j, "LockedTypeBackIcon", o.LockedTypeBackIcon, r);
    Field(j, "ShowingLevel", o.ShowingLevel, r);
    Field(j, "Description", o.Description, r);
    Field(j, "IsPremiumBackground", o.IsPremiumBackground, r);
    Field(j, "ReloadTime", o.ReloadTime, r);
    Field(j, "BulletPrefab", o.BulletPrefab, r);
    Field(j, "ShootFx", o.ShootFx, r);
    Field(j, "AimingEpsilon", o.AimingEpsilon, r);
    // The cast works because TowerInfo has a virtual destructor and so carries run-time type
    // information. On a plain TowerInfo it gives null, and flame keys in the data are passed over.
    if (auto* flame = dynamic_cast<FlameTowerInfo*>(&o)) {
        Field(j, "BurningDuration", flame->BurningDuration, r);
        Field(j, "FlameDamage", flame->FlameDamage, r);
        Field(j, "DamageRangeAngles", flame->DamageRangeAngles, r);
    }
}
