// The level number text, the restart button and the customer-support button on the real game.
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "interface/popups/PopupLayout.h"
#include "interface/widgets/SmallWidgets.h"
#include "sdk/support/SupportDesk.h"
#include "support/BootHarness.h"

namespace {

using namespace popup_layout;

// Each test calls Boot() itself, so it can first set the configuration that the booted game will
// see. The support desk is reset after the harness set-up, so request counts and opened pages are
// measured per test.
class SmallWidgetsTest : public BootHarness {
protected:
    void SetUp() override {
        BootHarness::SetUp();
        sdk::SupportDesk::Reset();
    }
    // The widget on a canvas of its own, built inactive and woken with its references set.
    SupportButton& BuildSupport() {
        auto* canvas = engine::ui::CreateCanvas("WidgetCanvas", 5);
        auto* root = Element("Support", canvas, {0.5f, 0.5f}, {300.f, 120.f});
        // The references are assigned one by one after AddComponent, so the widget must not wake
        // before the last of them is set.
        root->SetActive(false);
        auto& widget = root->AddComponent<SupportButton>();
        widget.supportBody = &root->AddComponent<engine::ui::CanvasGroup>();
        widget.supportButton = &MakeButton(root, "SupportButton", {200.f, 100.f}, {}, kPaidButton);
        widget.faqButton = &MakeButton(root, "FaqButton", {80.f, 80.f}, {120.f, 0.f}, kNoThanks);
        auto* badge = Element("Badge", root, {1.f, 1.f}, {50.f, 50.f});
        widget.notificationsText = &Label(badge, "NotificationsText", "", 30.f, {50.f, 50.f});
        root->SetActive(true);
        return widget;
    }
};

TEST_F(SmallWidgetsTest, WithoutTheDeskEnabledTheSupportWidgetStaysHiddenAndAsksNothing) {
    Boot();
    SupportButton& widget = BuildSupport();
    engine.StepFrames(10);
    EXPECT_FLOAT_EQ(widget.supportBody->alpha, 0.f);
    EXPECT_FALSE(widget.supportBody->interactable);
    EXPECT_FALSE(widget.supportButton->Press());
    // Ten frames have passed by now, so a widget that asked late would be caught as well.
    EXPECT_EQ(sdk::SupportDesk::UnreadCountRequests(), 0);
}

TEST_F(SmallWidgetsTest, TheEnabledDeskShowsTheWidgetAndItsBadgeCountsUnreadAnswers) {
    // The previous test leaves this value unset and finds alpha 0; with "true" the same widget
    // shows with alpha 1.
    sdk::RemoteConfig::SetValue("B_ENABLE_SUPPORTDESK", "true");
    Boot();
    // The desk is made unready before the widget exists, so the first five frames show it visible
    // but still holding back its request.
    sdk::SupportDesk::SetInitialized(false);
    SupportButton& widget = BuildSupport();
    engine.StepFrames(5);
    EXPECT_FLOAT_EQ(widget.supportBody->alpha, 1.f);
    EXPECT_EQ(sdk::SupportDesk::UnreadCountRequests(), 0) << "the desk is not ready";
    sdk::SupportDesk::SetInitialized(true);
    engine.StepFrames(2);
    EXPECT_EQ(sdk::SupportDesk::UnreadCountRequests(), 1);
    // The badge is the parent of the text, and it is this whole object that goes on and off with
    // the count.
    engine::GameObject& badge = widget.notificationsText->transform().parent()->gameObject();
    // The order matters: 3 turns the badge on first, so the following 0 has something to hide.
    for (auto [count, shown] : {std::pair{3, true}, std::pair{0, false}}) {
        sdk::SupportDesk::SetUnreadCount(count);
        sdk::SupportDesk::RequestUnreadMessagesCount([&](int n) { widget.ShowNotifications(n); });
        sdk::SupportDesk::Deliver();
        EXPECT_EQ(badge.activeSelf(), shown) << count;
    }
    // A count of 0 only hides the badge and leaves the text alone, so the 3 of the first pass is
    // still there.
    EXPECT_EQ(widget.notificationsText->text, "3");
    EXPECT_TRUE(widget.supportButton->Press());
    EXPECT_TRUE(widget.faqButton->Press());
    EXPECT_EQ(sdk::SupportDesk::Opened(), (std::vector<std::string>{"conversation", "faq"}));
}

TEST_F(SmallWidgetsTest, TheLevelTextShowsTheStoredLevelPlusOneAndRestartReloadsTheScene) {
    Boot();
    // The level is stored counting from zero, so 4 reads as "LEVEL 5". It has to be stored before
    // the object is activated, because the text is checked without a frame in between.
    engine::PlayerPrefs::SetInt("CurrentLevel", 4);
    auto* canvas = engine::ui::CreateCanvas("WidgetCanvas", 5);
    auto* o = Element("LevelNumber", canvas, {0.5f, 0.5f}, {300.f, 80.f});
    o->SetActive(false);
    auto& level = o->AddComponent<LevelNumberText>();
    level.numberText = &o->AddComponent<engine::ui::Text>();
    o->SetActive(true);
    EXPECT_EQ(level.numberText->text, "LEVEL 5");

    auto* r = Element("Restart", canvas, {0.5f, 0.5f}, {200.f, 100.f}, {0.f, -200.f});
    r->SetActive(false);
    auto& restart = r->AddComponent<RestartButton>();
    restart.button = &r->AddComponent<engine::ui::Button>();
    r->SetActive(true);
    // The new context may well take the old one's address: what shows the rebuild is that the old
    // scene's objects are gone and a context runs again.
    const engine::Handle<engine::GameObject> oldCanvas(canvas);
    // The name is copied before the press, since the scene it comes from does not survive the
    // reload.
    const std::string active = engine.Scenes().GetActiveScene()->name();
    ASSERT_TRUE(restart.button->Press());
    engine.StepFrames(5);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->name(), active);
    // The handle turns false once its object is gone, whereas the raw canvas pointer would dangle
    // and could not be asked.
    EXPECT_FALSE(oldCanvas) << "the scene was built anew";
    EXPECT_NE(di::Context::Current(), nullptr);
}

} // namespace

namespace {

// The old end screen, shown on its own: it hides its objects, writes the coins and shows its next
// button once faded in (on real time, so a paused game does not hold it).
TEST_F(SmallWidgetsTest, AnEndScreenHidesItsObjectsAndShowsNextAfterItsFade) {
    Boot();
    auto* canvas = engine::ui::CreateCanvas("EndCanvas", 5);
    auto* hudPart = Element("HudPart", canvas, {0.5f, 0.5f}, {100.f, 100.f});
    auto* o = Element("WinScreen", canvas, {0.5f, 0.5f}, {800.f, 800.f});
    o->SetActive(false);
    auto& screen = o->AddComponent<WinScreen>();
    screen.objectsToHide = {hudPart};
    screen.body = &o->AddComponent<engine::ui::CanvasGroup>();
    screen.coinsText = &Label(o, "CoinsText", "", 40.f, {300.f, 80.f});
    // The screen holds the button's game object rather than the button, because it shows and hides
    // it through its active state.
    screen.nextButton = &MakeButton(o, "NextButton", {200.f, 100.f}, {0.f, -200.f}, kPaidButton).gameObject();
    EXPECT_EQ(WinScreen::Instance(), nullptr) << "not found while inactive";
    o->SetActive(true);
    EXPECT_EQ(WinScreen::Instance(), &screen);
    screen.SetCoins(120);
    EXPECT_EQ(screen.coinsText->text, "120");
    EXPECT_FALSE(hudPart->activeSelf());
    EXPECT_FALSE(screen.nextButton->activeSelf());
    // With the time scale at 0, scaled time stands still, so the button can only appear within
    // these 60 frames if the fade counts real time.
    engine::Time::timeScale = 0.f;
    engine.StepFrames(60);
    EXPECT_TRUE(screen.nextButton->activeSelf());
    // The time scale is static and would otherwise stay at 0 for tests that run later in the same
    // process.
    engine::Time::timeScale = 1.f;
}

} // namespace
