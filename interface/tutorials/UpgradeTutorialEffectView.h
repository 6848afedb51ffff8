// The upgrade tutorial's overlay: a darkening layer over the whole screen, above the popups, with a hole
// (the mask) over the control to press and a description beside it; touches pass only through the hole.
// Each stage moves the hole to its control, fading the overlay out and in on unscaled time, so it runs
// while popups pause the game.
#pragma once
#include <string>
#include <vector>

#include "core/context/BaseView.h"
#include "engine/Routine.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine::ui

struct TutorialStepInfo {
    int ChildNum = -1; // -1: the target itself; otherwise its child of that index
    engine::ui::RectTransform* MaskTargetRect = nullptr;
    std::string Description;
};

class UpgradeTutorialEffectView : public BaseView {
public:
    // Scene data.
    engine::ui::CanvasGroup* fadingGroup = nullptr;
    engine::ui::CanvasGroup* upgradeButtonGroup = nullptr;
    engine::ui::RectTransform* maskImage = nullptr;
    engine::ui::RectTransform* background = nullptr;
    engine::ui::Text* descriptionText = nullptr;
    std::vector<TutorialStepInfo> tutorialStepInfos;
    float fadingSpeed = 3.f;

    void StartEffect();
    void StartTutorialStage(int stageNum);
    void StopEffect();
    // False when the stage has no control to uncover (logged).
    bool ChangeMaskPosition(int stageNum);
    // The control a stage uncovers, or null.
    engine::ui::RectTransform* StageTarget(int stageNum) const;
    bool IsStageRunning() const;
    bool HasAdBlocker() const { return htState; }

private:
    engine::Routine StageRoutine(int stageNum);
    engine::RoutineHandle stageRoutine;
    bool htState = false;
};
