// One stat row of a weapon card: the stat's value at the weapon's level and the gain of the next level,
// laid out again once the texts have changed.
#pragma once
#include <string>

#include "core/balance/BalanceEnums.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine::ui {
class HorizontalLayoutGroup;
class Text;
} // namespace engine::ui

class WeaponStatPanel : public engine::Component {
public:
    // Template data.
    WeaponStatType type = WeaponStatType::Damage;
    engine::ui::Text* currentValueText = nullptr;
    engine::ui::Text* plusValueText = nullptr;
    engine::ui::HorizontalLayoutGroup* layoutGroup = nullptr;
    bool showPlusValue = true;
    std::string plusValueTextFormat = "+{0}";
    std::string plusValuePercentTextFormat = "+{0}%";

    void UpdateStats(float current, float gain, bool asPercent);
    void OnEnable() override;

private:
    void StartLayoutRefresh();
    engine::Routine RefreshLayout();
    engine::RoutineHandle layoutRoutine;
};
