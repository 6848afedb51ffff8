// The tower buy popup's parameter: the point to build on and the towers offered, in display order.
#pragma once
#include <vector>

#include "core/model/ITowerPoint.h"
#include "engine/Handle.h"

class TowerInfo;

struct ShowTowerBuyPopupModel {
    ITowerPoint* Point = nullptr;
    std::vector<const TowerInfo*> Towers;

    // A request kept across frames (queued behind another popup) holds its point through a handle, so a
    // point gone meanwhile reads as none instead of dangling.
    void Track() {
        PointHandle.Reset(Point);
        tracked = true;
    }
    engine::Handle<ITowerPoint> LivePoint() const {
        return tracked ? PointHandle : engine::Handle<ITowerPoint>(Point);
    }

private:
    engine::Handle<ITowerPoint> PointHandle;
    bool tracked = false;
};
