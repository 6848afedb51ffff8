// What the saved data asks of the managers and scene objects built around it: region progression,
// progression formulas, offers, sounds, the clock and the map. Each is attached by its owner when that
// is injected (`dataManager.Links().scene = ...`); until then DataManager uses the neutral answer noted
// beside it. The wallet is read from the CurrencyManager itself.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/types/CurrencyType.h"

// A tower point as the save sees it.
struct TowerPointSnapshot {
    std::string Id;
    bool HasTower = false; // CurrentTowerInfo is set (tower-popup mode)
    std::string TowerId;   // that tower's id
    int CurrentUpgradingStageNum = 0;
    int CurrentUpgradePrice = 0;
    int FullPrice = 0;  // the full price of its next step (a partly paid empty point is saved too)
    bool Loaded = true; // false: the point has not been shown yet, so its saved record stands
};

// A region as the save sees it.
struct RegionSnapshot {
    std::string Id;
    int Order = 0;
    int WaveObjects = 0;                         // all of its wave objects
    int InactiveWaveObjects = 0;                 // those already deactivated (their waves ended)
    std::vector<TowerPointSnapshot> TowerPoints; // its tower-point objects, then its win-showing objects
};

struct SaveSceneSnapshot {
    std::vector<RegionSnapshot> EnemyStates; // in the order of StatesOptions.EnemyStates
    std::vector<TowerPointSnapshot> PlayerStateTowerPoints;
    bool HeroAlive = true;
};

struct DataManagerLinks {
    std::function<int()> currentEnemyStateNum;      // StatesManager; none: 0
    std::function<bool(const std::string&)> isWeaponUnlocked; // none: StatsHelper.IsWeaponUnlocked
    std::function<void()> updateLockedOffers;                 // IAPManager.UpdateLockedOffers; none: nothing
    std::function<void()> onSoundsStateChange;                // SoundsManager; none: nothing
    std::function<void()> onMusicStateChange;                 // SoundsManager; none: nothing
    std::function<void()> playWeaponBuyUpgrade;               // SoundsManager.PlayByType(WeaponBuyUpgrade)
    std::function<float()> addedHours;                        // DateManager.AddedHoursAmount; none: kept
    std::function<SaveSceneSnapshot()> scene; // the regions of StatesOptions; none: no regions
};
