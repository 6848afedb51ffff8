// The hold-to-start circle in front of the next region: while the hero stands in it a bar fills, and a
// full bar raises OnPointFillDone.
#pragma once
#include "core/context/BaseView.h"
#include "engine/Event.h"
#include "tween/Tween.h"

namespace engine {
namespace ui {
class Image;
}
} // namespace engine
class ITriggerEventsListener;
class TriggerEventsSender;

class AttackPointView : public BaseView {
public:
    // Editor data.
    TriggerEventsSender* triggerEventsSender = nullptr;
    engine::ui::Image* fillProgressBar = nullptr;
    float holdingTime = 2.f;
    float hidingTime = 0.3f;

    engine::Event<> OnPointFillDone;

    void Init(ITriggerEventsListener& listener);
    void ProcessFillingStart();
    void ProcessFillingStop();
    void ResetFillingProgress();
    void StopFillingTweener();
    void Hide();

    float FillAmount() const;
    void OnViewDestroy() override;

private:
    tween::Tweener fillingTweener;
    tween::Tweener hidingTweener;
};
