// The tower buy popup's parameter: the point to build on and the towers offered, in display order.
#pragma once
#include <vector>

class ITowerPoint;
class TowerInfo;

struct ShowTowerBuyPopupModel {
    ITowerPoint* Point = nullptr;
    std::vector<const TowerInfo*> Towers;
};
