// The lost sequence: when the camp falls the camera turns to it, it breaks, and the lost popup is asked
// for.
#pragma once
#include "core/context/BaseView.h"
#include "tween/Tween.h"

class IGameModel;
class CommonOptions;
class HapticManager;
class SoundsManager;
class ViewsManager;

class StateLoseEffectView : public BaseView {
public:
    // Editor data.
    float startDelay = 0.5f;
    float cameraMovingDelay = 1.f;
    float loseScreenShowingDelay = 1.5f;

    void Inject(di::Injector& in) override;
    void StartLoseEffect();
    bool IsRunning() const { return sequence.IsActive(); }
    void OnViewDestroy() override { sequence.Kill(); }

private:
    CommonOptions* common = nullptr;
    IGameModel* model = nullptr;
    HapticManager* haptics = nullptr;
    SoundsManager* sounds = nullptr;
    ViewsManager* views = nullptr;
    tween::Sequence sequence;
};
