/*
 * Writes a stat's value and gain into two optional labels; both methods set the gain's visibility,
 * so the later call wins.
 */
#include "interface/upgrades/UpgradeStatsPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "interface/upgrades/StatValueText.h"

void UpgradeStatsPanel::UpdatePanel(float current, float gain, bool asPercent) {
    if (currentValueText) currentValueText->text = stat_text::Value(current);
    if (!plusValueText) return;
    plusValueText->text =
        stat_text::Gain(current, gain, asPercent, plusValueFormat, plusValuePercentTextFormat);
    // Zero, negative and tiny gains up to 0.001 hide the label.
    plusValueText->gameObject().SetActive(gain > 0.001f);
}

void UpgradeStatsPanel::SetMaxLevelUpgraded(bool isMax) {
    if (plusValueText) plusValueText->gameObject().SetActive(!isMax);
}
