// The base of every popup dialog's view: fades the popup's body in and out on real time (a popup that
// pauses the game still animates), pauses the game while shown when asked, hides the HUD and the banner
// around it. Hide locks the popup at once and runs once, so a double tap never acts twice.
#pragma once
#include "core/context/BaseView.h"
#include "core/sounds/SoundType.h"
#include "engine/Event.h"
#include "engine/SmallBlocks.h"
#include "tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
}
class AdsManager;
class SoundsManager;
struct SetPauseGameSignal;
struct HideUiSignal;
struct ShowUiSignal;

// A popup's lists of connections come and go with its scene: from the small-block lists.
using PopupConnections = engine::small_blocks::Vector<engine::ScopedConnection>;

class BaseScenePopupView : public BaseView {
public:
    engine::Event<> OnShown;
    engine::Event<> OnHidden;

    // Scene data.
    engine::ui::CanvasGroup* popupBody = nullptr;
    bool pauseGame = false;
    bool withDelay = false;
    bool hideBanner = true;
    bool playOpenSound = false;
    SoundType openSound = SoundType::BasicPopupShow;
    float openSoundDelay = 0.f;
    float fadingTime = 0.25f;
    float showingDelay = 0.f;
    bool hideUiOnOpen = false;

    void Inject(di::Injector& in) override;
    void OnViewDestroy() override;

    virtual void Init() {}
    virtual void Show();
    virtual void Hide();
    virtual void ProcessShown();
    virtual void ProcessHidden();
    void HideInGameUi();
    void ShowInGameUi();

    bool IsShown() const { return shown; }
    bool IsHiding() const { return hiding; }

protected:
    AdsManager* ads = nullptr;
    SoundsManager* sounds = nullptr;
    SetPauseGameSignal* setPauseGame = nullptr;
    HideUiSignal* hideUi = nullptr;
    ShowUiSignal* showUi = nullptr;

private:
    tween::Sequence showingSequence;
    tween::Sequence openSoundSequence;
    tween::Tweener hidingTween;
    bool shown = false;
    bool hiding = false;
    bool destroyed = false;
};
