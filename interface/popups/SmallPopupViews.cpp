/*
 * Wires the pause and avoid-collision buttons to their actions when the view initialises. The
 * connections live in the view's clicks list, so they drop with the view. Scene references are
 * tested for null first, so a scene may leave a button or text out.
 */
#include "interface/popups/SmallPopupViews.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "publisher/sdk/CoreManager.h"
#include "publisher/sdk/PayManager.h"
#include "publisher/toolkit/CallActivity.h"
#include "publisher/toolkit/YuansHTPanel.h"

void PausePopupView::Init() {
    BaseScenePopupView::Init();
    // Dropping the old connections first keeps a repeated Init from making one press act twice.
    clicks.clear();
    if (continueButton) clicks.emplace_back(continueButton->onClick.AddListener([this] { Continue(); }));
    if (YinSiButton)
        clicks.emplace_back(YinSiButton->onClick.AddListener([] {
            engine::Log::Info("隐私");
            Qv::CoreManager::Instance().OpenPrivacyPolicy();
        }));
    if (YongHuXieYiButton)
        clicks.emplace_back(YongHuXieYiButton->onClick.AddListener([] {
            engine::Log::Info("用户");
            Qv::CoreManager::Instance().OpenUserAgreementByWeb();
        }));
    if (EmailText) {
        // The contact comes from the publisher's configuration: never read as markup.
        EmailText->richText = false;
        EmailText->text = QVTOOL::CallActivity::GetEmial();
    }
    if (GDJCButton) {
        // The button is hidden when the publisher's manager does not offer more games; its
        // listener is connected either way.
        GDJCButton->gameObject().SetActive(Qv::PayManager::Instance().IsMoreGameBtn());
        clicks.emplace_back(
            GDJCButton->onClick.AddListener([] { Qv::PayManager::Instance().OpenMoreGame(); }));
    }
}

void PausePopupView::Continue() {
    // Once: the blocker the pause button added is removed once however often continue is pressed.
    if (IsHiding()) return;
    // Tested before Hide, since Hide starts the state that this check looks for.
    Hide();
    QVTOOL::YuansHTPanel::HTState(true);
    QVTOOL::YuansHTPanel::SetYuans(false, QVTOOL::YUANSTYPE::DOWN);
}

void AvoidCollisionView::Init() {
    clicks.clear();
    if (continueButton) clicks.emplace_back(continueButton->onClick.AddListener([this] { Hide(); }));
    BaseScenePopupView::Init();
}
