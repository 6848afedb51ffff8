/*
 * Writes a stat row's two texts, then rebuilds its horizontal layout a frame later, once the texts
 * have settled. A value update and the row's enabling both lead to the same coroutine, which is
 * restarted instead of run twice.
 */
#include "interface/upgrades/WeaponStatPanel.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/upgrades/StatValueText.h"

void WeaponStatPanel::UpdateStats(float current, float gain, bool asPercent) {
    if (currentValueText) currentValueText->text = stat_text::Value(current);
    if (plusValueText) {
        plusValueText->text =
            stat_text::Gain(current, gain, asPercent, plusValueTextFormat, plusValuePercentTextFormat);
        // No gain (as at the last level) hides the text.
        plusValueText->gameObject().SetActive(gain > std::numeric_limits<float>::denorm_min() &&
                                              showPlusValue);
    }
    // A row hidden at this moment is left alone, as OnEnable starts the refresh when it is shown.
    if (gameObject().activeInHierarchy()) StartLayoutRefresh();
}

void WeaponStatPanel::OnEnable() {
    StartLayoutRefresh();
}

void WeaponStatPanel::StartLayoutRefresh() {
    if (!isActiveAndEnabled()) return;
    // Dropping the pending routine first makes several updates within a frame end in one rebuild.
    StopCoroutine(layoutRoutine);
    layoutRoutine = StartCoroutine(RefreshLayout());
}

engine::Routine WeaponStatPanel::RefreshLayout() {
    // After the frame's other changes to the row's texts.
    co_await engine::NextFrame{};
    if (!layoutGroup) co_return;
    layoutGroup->SetLayoutHorizontal();
    if (auto* rect = layoutGroup->gameObject().GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}
