/*
 * Plays the loss as one tween sequence, after stopping the game in the model. With the default
 * delays the camera changes at 0.5 s, the camp breaks at 1.5 s and the popup is shown at 3 s.
 */
#include "battle/effects/StateLoseEffectView.h"

#include "core/model/IGameModel.h"
#include "core/options/CommonOptions.h"
#include "core/services/HapticManager.h"
#include "core/sounds/SoundsManager.h"
#include "core/views/ViewsManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "tween/Tweens.h"

void StateLoseEffectView::Inject(di::Injector& in) {
    common = in.TryGet<CommonOptions>();
    model = &in.Get<IGameModel>();
    haptics = &in.Get<HapticManager>();
    sounds = &in.Get<SoundsManager>();
    views = &in.Get<ViewsManager>();
}

void StateLoseEffectView::StartLoseEffect() {
    model->SetIsGameGoing(false);
    // A repeated call starts over instead of letting two sequences each ask for the popup.
    sequence.Kill();
    sequence = tween::Sequence::Create();
    sequence.SetLink(*this);
    sequence.AppendInterval(startDelay);
    sequence.AppendCallback([this] {
        // Preloading at the camera change gives the popup the two following delays, 2.5 s by
        // default, to load.
        views->PreloadDialogPopup(SceneViewType::StateLosePopup);
        // Without the options the cameras stay as they are, yet the vibration, the sound and the
        // popup still follow.
        if (!common) return;
        if (common->PlayerVirtualCamera) common->PlayerVirtualCamera->SetActive(false);
        if (common->CampVirtualCamera) common->CampVirtualCamera->SetActive(true);
    });
    sequence.AppendInterval(cameraMovingDelay);
    sequence.AppendCallback([this] {
        for (int i = 0; i < 3; ++i)
            haptics->Vibrate(sdk::haptics::HapticPatterns::Failure);
        if (common) {
            if (common->CampBody) common->CampBody->gameObject().SetActive(false);
            if (common->DestroyedCampBody) common->DestroyedCampBody->gameObject().SetActive(true);
            if (common->CampAnimator) common->CampAnimator->Play("CampDestroy");
        }
        sounds->PlayByType(SoundType::BaseLose);
    });
    sequence.AppendInterval(loseScreenShowingDelay);
    sequence.AppendCallback([this] { views->ShowDialogPopup(SceneViewType::StateLosePopup); });
    sequence.Play();
}
