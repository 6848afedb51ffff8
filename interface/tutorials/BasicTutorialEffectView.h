// The first-level tutorial's scene object: its steps as an ordered list of navigation hints (collect the
// gold, build a tower, start the attack, then the free ones), where the starting gold drops, and which
// step is current.
#pragma once
#include <vector>

#include "core/context/BaseView.h"

namespace engine {
class Transform;
}
class NavigationHint;

class BasicTutorialEffectView : public BaseView {
public:
    // Scene data.
    std::vector<NavigationHint*> navigationHints;
    engine::Transform* initCurrencyPoint = nullptr;

    NavigationHint* GetCurrent() const { return GetHintAt(currentTargetNum); }
    NavigationHint* GetNextHint() {
        if (currentTargetNum < TargetsCount()) ++currentTargetNum;
        return GetHintAt(currentTargetNum);
    }
    NavigationHint* GetHintAt(int index) const {
        if (index < 0 || index >= TargetsCount()) return nullptr;
        return navigationHints[static_cast<std::size_t>(index)];
    }
    int TargetNum() const { return currentTargetNum; }
    int TargetsCount() const { return static_cast<int>(navigationHints.size()); }

private:
    int currentTargetNum = -1;
};
