/*
 * Holds the widget work that a derived result view calls from its own show methods: it colours the
 * markers, sets the face of the paid button and fades in the no-thanks button. The paid button
 * comes from PaidButton(), so the same steps serve whichever button the derived class returns. Two
 * coroutines do the timed work, and each is stopped through its handle before it starts again, so
 * that two copies never drive the same widgets. Scene widgets are checked for null, so a scene may
 * leave some out.
 */
#include "interface/popups/StateResultPopupView.h"

#include "core/ads/AdsManager.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

void StateResultPopupView::Inject(di::Injector& in) {
    BaseScenePopupView::Inject(in);
    states = &in.Get<StatesManager>();
}

void StateResultPopupView::Init() {
    BaseScenePopupView::Init();
    // Drops the connections of an earlier Init, so that one tap is not reported twice.
    clicks.clear();
    if (noThanksButton) clicks.emplace_back(noThanksButton->onClick.AddListener([this] {
        if (!IsHiding()) OnNoThanksButtonClick.Invoke();
    }));
    // The paid button shows in ticket mode whatever the ads say; in video mode it waits for a video.
    if (engine::ui::Button* paid = PaidButton()) paid->gameObject().SetActive(true);
}

void StateResultPopupView::SetPrice(int price) {
    if (priceText) priceText->text = std::to_string(price);
}

void StateResultPopupView::ColorMarkers(int n) {
    const int count = static_cast<int>(statesImages.size());
    // With 5 images, n = 4 colours images 0 to 3, while n = 0 or n = 5 colours nothing.
    if (n < 1 || n > count - 1) return;
    for (int i = 0; i < n; ++i)
        if (statesImages[static_cast<std::size_t>(i)]) statesImages[static_cast<std::size_t>(i)]->color = winStateColor;
}

void StateResultPopupView::ShowTicketFace() {
    if (adIcon) adIcon->SetActive(false);
    if (loadingIcon) loadingIcon->SetActive(false);
    if (ticketIcon) ticketIcon->SetActive(true);
    if (priceText) priceText->gameObject().SetActive(true);
    if (engine::ui::Button* paid = PaidButton()) paid->interactable = true;
}

void StateResultPopupView::StartNoThanksFadeIn() {
    StopCoroutine(noThanksRoutine);
    noThanksRoutine = StartCoroutine(NoThanksRoutine());
}

void StateResultPopupView::StartVideoWaiting() {
    if (ticketIcon) ticketIcon->SetActive(false);
    if (priceText) priceText->gameObject().SetActive(false);
    StopCoroutine(videoRoutine);
    videoRoutine = StartCoroutine(VideoWaitingRoutine());
}

engine::Routine StateResultPopupView::NoThanksRoutine() {
    // Real time: the popup may have paused the game.
    if (!noThanksGroup) co_return;
    // The button takes no taps until the fade has ended, even while it is already partly visible.
    noThanksGroup->interactable = false;
    noThanksGroup->alpha = 0.f;
    co_await engine::WaitForSecondsRealtime{noThanksDelay};
    while (noThanksGroup->alpha < 1.f) {
        // A frame of 0.1 s with a fadingTime of 0.5 adds 0.2. A fadingTime of 0 or less adds 1 at
        // once, which avoids dividing by zero.
        noThanksGroup->alpha += fadingTime > 0.f ? engine::Time::unscaledDeltaTime / fadingTime : 1.f;
        co_await engine::NextFrame{};
    }
    // The last step can go past 1, so the final value is set exactly.
    noThanksGroup->alpha = 1.f;
    noThanksGroup->interactable = true;
}

engine::Routine StateResultPopupView::VideoWaitingRoutine() {
    engine::ui::Button* button = PaidButton();
    if (loadingIcon) loadingIcon->SetActive(true);
    if (adIcon) adIcon->SetActive(false);
    if (button) button->interactable = false;
    // When a video is ready already, the loop is skipped and the button opens without waiting a
    // frame here.
    while (!ads->IsRewaredeAvailalble()) {
        if (loadingIcon) loadingIcon->transform().Rotate({0.f, 0.f, -100.f * engine::Time::unscaledDeltaTime});
        co_await engine::NextFrame{};
    }
    if (loadingIcon) loadingIcon->SetActive(false);
    if (adIcon) adIcon->SetActive(true);
    if (button) button->interactable = true;
}
