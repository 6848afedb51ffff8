// A tower point as other subsystems see it: its id, the tower standing on it, its stage and prices, and
// the build, upgrade and sell operations the popups and the debug console call.
#pragma once
#include <string>

#include "core/balance/BalanceRecords.h"

class TowerInfo;

class ITowerPoint {
public:
    virtual ~ITowerPoint() = default;

    // Empty until the point has worked out its id (it has not been shown yet).
    virtual const std::string& Id() const = 0;
    // The tower-info mode's standing tower; none in stage mode and on an empty point.
    virtual const TowerInfo* CurrentTowerInfo() const = 0;
    virtual int CurrentUpgradingStageNum() const = 0;
    // Coins still to pay for the next step.
    virtual int CurrentUpgradePrice() const = 0;
    virtual int SellPrice() const = 0;
    virtual bool IsUpgradedToMax() const = 0;
    // A tower stands on the point (after a sale it is empty again, whatever CurrentTowerInfo names).
    virtual bool HasTower() const = 0;
    virtual TowerUpgradingStageInfo CurrentUpgradingStage() const = 0;
    virtual void BuildStartTower(const TowerInfo& info) = 0;
    virtual void Upgrade() = 0;
    virtual void Sell() = 0;
};

// "{region order}_{index among its siblings}".
inline std::string TowerPointId(int regionOrder, int siblingIndex) {
    return std::to_string(regionOrder) + "_" + std::to_string(siblingIndex);
}
