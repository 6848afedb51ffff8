/*
 * Widgets set themselves up in Awake or OnEnable and check their template pointers for null, so a
 * layout may leave parts out. The support button passes two waits in turn, for remote
 * configuration and then for the support desk, before it asks for the unread count. The end
 * screens share one fade, begun on enabling and killed on disabling.
 */
#include "interface/widgets/SmallWidgets.h"

#include "core/remote/RemoteConfigOptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "sdk/remote/RemoteConfig.h"
#include "sdk/support/SupportDesk.h"
#include "tween/UiTweens.h"

namespace {
// Works through the group instead of SetActive, so the object itself stays active while hidden;
// with raycasts off it does not catch clicks meant for what lies behind.
void SetShown(engine::ui::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.f : 0.f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}
} // namespace

void LevelNumberText::Awake() {
    // The stored level counts from zero: with nothing stored, 0 becomes 1 and the default format
    // shows "LEVEL 1".
    const int level = engine::PlayerPrefs::GetInt("CurrentLevel", 0);
    if (numberText)
        numberText->text = engine::ui::FormatText(textFormat, {static_cast<std::int64_t>(level) + 1});
}

void RestartButton::Awake() {
    if (!button) return;
    click = button->onClick.AddListener([] {
        auto& scenes = engine::Engine::Current().Scenes();
        if (engine::Scene* active = scenes.GetActiveScene()) scenes.LoadSceneAsync(active->buildIndex());
    });
}

void SupportButton::Awake() {
    if (supportButton)
        supportClick = supportButton->onClick.AddListener([] { sdk::SupportDesk::OpenConversation(); });
    if (faqButton) faqClick = faqButton->onClick.AddListener([] { sdk::SupportDesk::OpenFaq(); });
    // Hidden before the first wait; if the option turns out to be off, InitRoutine ends early and
    // the body simply stays hidden.
    SetShown(supportBody, false);
    initRoutine = StartCoroutine(InitRoutine());
}

engine::Routine SupportButton::InitRoutine() {
    co_await engine::WaitUntil{[] { return sdk::RemoteConfig::IsInitialized(); }};
    if (!RemoteConfigOptions::Instance || !RemoteConfigOptions::Instance->EnableSupportDesk()) co_return;
    SetShown(supportBody, true);
    notificationsRoutine = StartCoroutine(NotificationsRoutine());
}

engine::Routine SupportButton::NotificationsRoutine() {
    co_await engine::WaitUntil{[] { return sdk::SupportDesk::IsInitialized(); }};
    // The answer may come after the widget is gone.
    std::weak_ptr<bool> living = alive;
    // The callback keeps only a weak reference to the flag, so it can tell that the widget is gone
    // before it touches any member.
    sdk::SupportDesk::RequestUnreadMessagesCount([this, living](int count) {
        if (living.lock()) ShowNotifications(count);
    });
    notificationsRoutine = {};
}

void SupportButton::ShowNotifications(int count) {
    if (!notificationsText) return;
    engine::Transform* badge = notificationsText->transform().parent();
    if (!badge) return;
    // A count of 0 hides the whole badge and leaves the old number in the text, which is rewritten
    // before it matters again.
    badge->gameObject().SetActive(count > 0);
    if (count > 0) notificationsText->text = std::to_string(count);
}

void SupportButton::OnDestroy() {
    // Stopping the routines cannot recall a request already sent; dropping the flag is what makes
    // its late answer do nothing.
    alive.reset();
    initRoutine.Stop();
    notificationsRoutine.Stop();
}

void EndScreen::SetCoins(int amount) {
    if (coinsText) coinsText->text = std::to_string(amount);
}

void EndScreen::OnEnable() {
    for (engine::GameObject* o : objectsToHide)
        if (o) o->SetActive(false);
    if (nextButton) nextButton->SetActive(false);
    if (!body) {
        // Without a body there is no fade whose end could reveal the button, so it is shown at
        // once.
        if (nextButton) nextButton->SetActive(true);
        return;
    }
    body->alpha = 0.f;
    fadeIn = tween::Fade(*body, 1.f, fadeTime);
    fadeIn.SetUpdate(true).SetLink(*this);
    engine::GameObject* next = nextButton;
    fadeIn.OnComplete([next] {
        if (next) next->SetActive(true);
    });
    fadeIn.Play();
}

void EndScreen::OnDisable() {
    // The next OnEnable starts a new fade from alpha 0, so an old one must not go on writing to
    // the same group.
    fadeIn.Kill();
}

WinScreen* WinScreen::Instance() {
    return engine::Engine::Current().FindObjectOfType<WinScreen>();
}
LoseScreen* LoseScreen::Instance() {
    return engine::Engine::Current().FindObjectOfType<LoseScreen>();
}
