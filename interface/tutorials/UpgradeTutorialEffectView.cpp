/*
 * Runs the darkening overlay and the hole in it. StartEffect switches the overlay on, and
 * StartTutorialStage then runs one stage at a time in a coroutine that fades out, lets
 * ChangeMaskPosition move the hole and the text while nothing shows, and fades back in.
 * StageTarget picks the control for a stage, and its screen rectangle is converted to canvas units
 * to place the hole. StopEffect ends the stage and undoes the panel change.
 */
#include "interface/tutorials/UpgradeTutorialEffectView.h"

#include <algorithm>

#include "core/debug/Debugger.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/toolkit/YuansHTPanel.h"
#include "tween/UiTweens.h"

void UpgradeTutorialEffectView::StartEffect() {
    if (QVTOOL::YuansHTPanel::HtNumber() == 0) {
        QVTOOL::YuansHTPanel::HTState(false);
        // Remembers that the panel was switched here, so StopEffect calls HTState(true) only after
        // a matching HTState(false).
        htState = true;
    }
    if (fadingGroup) fadingGroup->gameObject().SetActive(true);
    if (upgradeButtonGroup) {
        upgradeButtonGroup->alpha = 0.f;
        upgradeButtonGroup->gameObject().SetActive(true);
        // fadingSpeed is alpha per second, so its inverse is the duration: 3 gives a third of a
        // second, and 0 or less shows the button at once.
        tween::Fade(*upgradeButtonGroup, 1.f, fadingSpeed > 0.f ? 1.f / fadingSpeed : 0.f).SetUpdate(true);
    }
}

void UpgradeTutorialEffectView::StopEffect() {
    // Stopped first, so the coroutine no longer changes the alpha of a hidden overlay.
    stageRoutine.Stop();
    if (htState) {
        QVTOOL::YuansHTPanel::HTState(true);
        htState = false;
    }
    if (fadingGroup) fadingGroup->gameObject().SetActive(false);
}

void UpgradeTutorialEffectView::StartTutorialStage(int stageNum) {
    if (stageNum < 0 || stageNum >= static_cast<int>(tutorialStepInfos.size())) return;
    // Only one stage may drive the alpha; a stage begun in the middle of a fade goes on from the
    // alpha reached so far.
    stageRoutine.Stop();
    stageRoutine = StartCoroutine(StageRoutine(stageNum));
}

bool UpgradeTutorialEffectView::IsStageRunning() const {
    return stageRoutine.Running();
}

engine::ui::RectTransform* UpgradeTutorialEffectView::StageTarget(int stageNum) const {
    if (stageNum < 0 || stageNum >= static_cast<int>(tutorialStepInfos.size())) return nullptr;
    const TutorialStepInfo& info = tutorialStepInfos[static_cast<std::size_t>(stageNum)];
    engine::ui::RectTransform* target = info.MaskTargetRect;
    // An index past the last child gives null, not the parent: with two children, ChildNum 1 is
    // the second and 2 finds nothing.
    if (target && info.ChildNum >= 0) {
        engine::Transform& t = target->transform();
        target = info.ChildNum < t.childCount()
                     ? t.GetChild(info.ChildNum)->gameObject().GetComponent<engine::ui::RectTransform>()
                     : nullptr;
    }
    return target;
}

// Unscaled: popups set the time scale to 0 while they show.
engine::Routine UpgradeTutorialEffectView::StageRoutine(int stageNum) {
    // Stage 0 has no earlier hole to fade away from, so it goes straight to placing its own.
    if (stageNum > 0 && fadingGroup) {
        while (fadingGroup->alpha > 0.f) {
            fadingGroup->alpha =
                std::max(0.f, fadingGroup->alpha - engine::Time::unscaledDeltaTime * fadingSpeed);
            co_await engine::NextFrame{};
        }
    }
    ChangeMaskPosition(stageNum);
    if (!fadingGroup) co_return;
    while (fadingGroup->alpha < 1.f) {
        fadingGroup->alpha =
            std::min(1.f, fadingGroup->alpha + engine::Time::unscaledDeltaTime * fadingSpeed);
        co_await engine::NextFrame{};
    }
}

bool UpgradeTutorialEffectView::ChangeMaskPosition(int stageNum) {
    if (stageNum < 0 || stageNum >= static_cast<int>(tutorialStepInfos.size())) return false;
    if (descriptionText)
        descriptionText->SetText(tutorialStepInfos[static_cast<std::size_t>(stageNum)].Description);
    engine::ui::RectTransform* target = StageTarget(stageNum);
    if (!target || !maskImage) {
        Debugger::LogError("UpgradeTutorialEffectView -> ChangeMaskPosition -> No mask target for stage " +
                           std::to_string(stageNum));
        return false;
    }
    // The hole takes the control's place on screen; the darkening layer leaves it out wherever it goes.
    engine::ui::Canvas::ForceUpdateCanvases();
    // The canvases were brought up to date just before, so this rectangle reflects the control's
    // current layout.
    const engine::ui::Rect onScreen = target->ScreenRect();
    engine::ui::Canvas* canvas = maskImage->canvas();
    // Screen pixels per canvas unit, 1 without a canvas; the floor applied below keeps the
    // divisions away from zero.
    const float scale = canvas ? canvas->ScaleFactor() : 1.f;
    // Anchored at the lower-left of the overlay, which fills the screen: canvas units from there.
    const float units = std::max(scale, 1e-4f);
    maskImage->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    maskImage->pivot = {0.5f, 0.5f};
    // At scale 2 a control of 200 by 100 pixels centred on (600, 400) gives a hole of 100 by 50
    // units at (300, 200).
    maskImage->sizeDelta = onScreen.size / units;
    maskImage->SetAnchoredPosition(onScreen.center() / units);
    // The description beside the hole, on the side with more room.
    if (auto* text = descriptionText ? descriptionText->rectTransform() : nullptr) {
        const float screenMiddle = static_cast<float>(engine::Screen::height) * 0.5f;
        const float side = onScreen.center().y < screenMiddle ? 1.f : -1.f;
        // Half the hole's height plus 140 units from its centre: a hole 50 high at y 200, in the
        // lower half of the screen, puts the text at 200 + 25 + 140 = 365.
        const glm::vec2 at =
            onScreen.center() / units + glm::vec2(0.f, side * (onScreen.size.y / units * 0.5f + 140.f));
        text->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        const float width = static_cast<float>(engine::Screen::width) / units,
                    half = text->sizeDelta.x * 0.5f;
        // Keeps the text within the screen's sides: 900 wide on 1080 units, x stays between 450
        // and 630. A screen no wider than the text centres it instead.
        text->SetAnchoredPosition(
            {width > 2.f * half ? std::clamp(at.x, half, width - half) : width * 0.5f, at.y});
    }
    if (canvas) canvas->UpdateLayout();
    return true;
}
