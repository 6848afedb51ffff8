// The stat rows of the hero's and the camp's upgrade screens: the current value and the gain of the next
// stage, the gain hidden at the last stage.
#pragma once
#include <string>

#include "core/balance/BalanceEnums.h"
#include "core/save/SaveEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine::ui {
class Text;
}

class UpgradeStatsPanel : public engine::Component {
public:
    // Scene data.
    engine::ui::Text* currentValueText = nullptr;
    engine::ui::Text* plusValueText = nullptr;
    std::string plusValueFormat = "+{0}";
    std::string plusValuePercentTextFormat = "+{0}%";

    virtual void UpdatePanel(float current, float gain, bool asPercent);
    virtual void SetMaxLevelUpgraded(bool isMax);
};

class PlayerUpgradeStatsPanel : public UpgradeStatsPanel {
public:
    PlayerStatsType type = PlayerStatsType::HP;
    // Part of the row's interface; no control of the row raises it.
    engine::Event<PlayerStatsType> OnUpgradeButtonClickSignal;
};

class CampUpgradeStatsPanel : public UpgradeStatsPanel {
public:
    CampStatsType type = CampStatsType::HitPoints;
    // Part of the row's interface; no control of the row raises it.
    engine::Event<CampStatsType> OnUpgradeButtonClickSignal;
};
