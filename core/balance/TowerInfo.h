// A tower kind's description, one per kind, listed in the tower options: its template, prices, unlock
// level, the next kind of its upgrade chain, icons and firing data.
#pragma once
#include <string>

#include "core/json/JsonFields.h"
#include "core/types/CurrencyInfo.h"

class BaseTowerView;

class TowerInfo {
public:
    virtual ~TowerInfo() = default;

    std::string Id;
    std::string prefabPath;
    CurrencyInfo BuyPrice;
    CurrencyInfo UnlockPrice;
    int UnlockLevel = 0;
    const TowerInfo* NextTower = nullptr;                                     // none at the end of its chain
    std::string Icon, LockedIcon, TypeIcon, TypeBackIcon, LockedTypeBackIcon; // sprite paths
    int ShowingLevel = 0;
    std::string Description;
    bool IsPremiumBackground = false;
    float ReloadTime = 0.f;
    int BulletPrefab = 0; // a BulletType value
    int ShootFx = 0;      // a ShootFxType value
    float AimingEpsilon = 0.1f;
    BaseTowerView* sourceTower = nullptr;

    std::string PrefabPath() const { return "Prefabs/Towers/" + prefabPath; }
};

class FlameTowerInfo : public TowerInfo {
public:
    float BurningDuration = 0.f;
    float FlameDamage = 0.f;
    float DamageRangeAngles = 0.f;
};

void Read(const json::Json& j, CurrencyInfo& o, const json::Reader& r);
// Everything but NextTower, which names another kind by id and is linked once all are read.
void Read(const json::Json& j, TowerInfo& o, const json::Reader& r);
