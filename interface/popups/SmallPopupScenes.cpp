// The scenes of the pause, avoid-collision and no-connection popups.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "interface/popups/PopupLayout.h"
#include "interface/popups/PopupScenes.h"
#include "interface/popups/SmallPopupViews.h"

namespace {

using namespace popup_layout;

constexpr Color kLinkButton{0.3f, 0.45f, 0.7f, 1.f};

// The caption box is inset by 10 at each side and 5 at top and bottom: a 620 by 170 button gets a
// 600 by 160 caption. The button is centred horizontally, so only y is passed.
engine::ui::Button& CaptionedButton(GameObject* parent, const char* name, const char* caption, glm::vec2 size,
                                    float y, Color color, Color textColor = kDarkText) {
    auto& button = MakeButton(parent, name, size, {0.f, y}, color);
    Label(&button.gameObject(), "Caption", caption, 52.f, {size.x - 20.f, size.y - 10.f}, {0.f, 0.f},
          textColor);
    return button;
}

} // namespace

void BuildPausePopupScene(engine::Scene&) {
    PopupFrame frame = BuildFrame("PausePopup", "Paused", {1.f, 1.f, 1.f, 1.f}, {900.f, 1200.f});
    auto& view = AttachView<PausePopupView>(frame);
    // Set while the root is still inactive, like the references below, so the view has it when it
    // wakes.
    view.hideUiOnOpen = true;
    view.continueButton =
        &CaptionedButton(frame.panel, "ContinueButton", "Continue", {620.f, 170.f}, 250.f, kPaidButton);
    const Color white{1.f, 1.f, 1.f, 1.f};
    // The three smaller buttons stand 150 apart, at 40, -110 and -260. At 120 high this leaves
    // gaps of 30, so a taller button needs new offsets for those below it.
    view.YinSiButton = &CaptionedButton(frame.panel, "PrivacyButton", "Privacy policy", {620.f, 120.f}, 40.f,
                                        kLinkButton, white);
    view.YongHuXieYiButton = &CaptionedButton(frame.panel, "UserAgreementButton", "User agreement",
                                              {620.f, 120.f}, -110.f, kLinkButton, white);
    view.GDJCButton = &CaptionedButton(frame.panel, "MoreGamesButton", "More games", {620.f, 120.f}, -260.f,
                                       kNoThanks, white);
    // Left empty here; PausePopupView::Init writes the contact into it.
    view.EmailText =
        &Label(frame.panel, "EmailText", "", 40.f, {860.f, 80.f}, {0.f, -430.f}, {0.8f, 0.8f, 0.85f, 1.f});
    frame.root->SetActive(true);
}

// In this 800 high panel the title is centred at 400 - 130 = 270 and reaches down to 200. The
// message spans 150 to -70 and the button starts at -175, so the three do not overlap.
void BuildAvoidCollisionPopupScene(engine::Scene&) {
    PopupFrame frame =
        BuildFrame("AvoidCollisionPopup", "Watch out!", {1.f, 0.85f, 0.3f, 1.f}, {900.f, 800.f});
    auto& view = AttachView<AvoidCollisionView>(frame);
    Label(frame.panel, "Message",
          "Enemies hurt you when they touch you.\nKeep your distance and let your gun work.", 46.f,
          {840.f, 220.f}, {0.f, 40.f});
    view.continueButton =
        &CaptionedButton(frame.panel, "ContinueButton", "Got it", {520.f, 150.f}, -250.f, kPaidButton);
    frame.root->SetActive(true);
}

void BuildNoConnectionPopupScene(engine::Scene&) {
    PopupFrame frame =
        BuildFrame("NoConnectionPopup", "No connection", {1.f, 0.45f, 0.4f, 1.f}, {900.f, 600.f});
    // The returned view is not kept, as this popup has no button or text for it to refer to.
    AttachView<NoConnectionPopupView>(frame);
    // At a height of 600 the title box ends at 100, and this message box begins at -60 + 80 = 20.
    Label(frame.panel, "Message", "Check your internet connection.", 50.f, {840.f, 160.f}, {0.f, -60.f});
    frame.root->SetActive(true);
}
