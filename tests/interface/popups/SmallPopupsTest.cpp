// The pause popup, the one-time avoid-collision tip and the no-connection notice on the real game, and
// the desktop's link opener behind the pause popup's pages.
#include <gtest/gtest.h>

#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/signals/Signals.h"
#include "core/views/ViewsManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "interface/popups/SmallPopupMediators.h"
#include "publisher/sdk/PublisherConfig.h"
#include "publisher/toolkit/YuansHTPanel.h"
#include "sdk/links/LinkOpener.h"
#include "support/BootHarness.h"
#include "support/StubEnemy.h"

namespace {

// Runs the small dialogs in a booted game from request to closing tap. A test queues a popup
// through ViewsManager or a signal, steps frames until its view is shown, taps buttons by name,
// then steps about a second so that the closed popup's mediator goes and the queue empties. The
// link opener, the blocker count and the publisher values are static state shared by the tests, so
// they are reset before each one. SetUp does not boot the game: each fixture test calls Boot
// itself before asking for a popup.
class SmallPopupsTest : public BootHarness {
protected:
    void SetUp() override {
        BootHarness::SetUp();
        sdk::LinkOpener::Reset();
        QVTOOL::YuansHTPanel::Reset();
        Qv::PublisherConfig::Reset();
    }
    // The publisher values are reset here too, since a test that sets its own would otherwise pass
    // them on to tests of other fixtures in the same process.
    void TearDown() override {
        Qv::PublisherConfig::Reset();
        BootHarness::TearDown();
    }
    template <class M> M* Popup() { return engine.FindObjectOfType<M>(); }
    // The limit counts unscaled time because a shown popup sets timeScale to 0, which would freeze
    // a scaled clock. Running out of time is no failure here, so callers must check the popup
    // themselves.
    template <class M> void StepUntilShown(float seconds = 3.f) {
        const float end = engine::Time::unscaledTime + seconds;
        while (engine::Time::unscaledTime < end && !(Popup<M>() && Popup<M>()->PopupView().IsShown()))
            engine.StepFrames(1);
    }
    // Returns null when no popup was loaded in time, so callers assert the result before using its
    // view.
    PausePopupMediator* OpenPause() {
        Get<ViewsManager>().ShowDialogPopup(SceneViewType::PausePopup);
        StepUntilShown<PausePopupMediator>();
        return Popup<PausePopupMediator>();
    }
};

TEST_F(SmallPopupsTest, PausePausesOpensItsPagesAndContinuesOnce) {
    Boot();
    QVTOOL::YuansHTPanel::HTState(false); // the pause button's blocker
    // Counted after the blocker above is added, so one removal by the continue button reads as
    // blockers - 1.
    const int blockers = QVTOOL::YuansHTPanel::HtNumber();
    PausePopupMediator* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(engine::Time::timeScale, 0.f) << "the shown pause popup stops the game";
    PausePopupView& view = pause->PopupView();
    ASSERT_NE(view.EmailText, nullptr);
    EXPECT_EQ(view.EmailText->text, "客服邮箱:" + Qv::PublisherConfig::Get().Email);
    EXPECT_FALSE(view.EmailText->richText);
    EXPECT_FALSE(view.GDJCButton->gameObject().activeSelf()) << "the shipped configuration offers no games";

    EXPECT_TRUE(engine::ui::TapButton("PrivacyButton"));
    EXPECT_TRUE(engine::ui::TapButton("UserAgreementButton"));
    ASSERT_EQ(sdk::LinkOpener::Requests().size(), 2u) << "recorded, not opened, in a headless run";
    EXPECT_EQ(sdk::LinkOpener::Requests()[0], Qv::PublisherConfig::Get().PrivacyPolicyUrl);
    EXPECT_EQ(sdk::LinkOpener::Requests()[1], Qv::PublisherConfig::Get().UserAgreementUrl);
    EXPECT_EQ(engine::Log::Count("隐私"), 1u);

    EXPECT_TRUE(engine::ui::TapButton("ContinueButton"));
    EXPECT_FALSE(engine::ui::TapButton("ContinueButton")) << "a double tap finds it closing";
    view.continueButton->onClick.Invoke(); // even a click that gets through changes nothing more
    // Covers the refused second tap and the direct Invoke as well: a second removal would give
    // blockers - 2.
    EXPECT_EQ(QVTOOL::YuansHTPanel::HtNumber(), blockers - 1) << "one blocker removed";
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    StepSeconds(1.f);
    EXPECT_EQ(Popup<PausePopupMediator>(), nullptr);
    EXPECT_TRUE(Get<ViewsManager>().IsDialogQueueEmpty());
}

// The publisher's values decide the support line and the more-games button; text from outside is shown
// as it stands, never as markup, and only https pages open.
TEST_F(SmallPopupsTest, PublisherValuesShapeThePausePopup) {
    struct Case {
        Qv::PublisherConfig config;
        std::string supportLine;
        bool moreGames;
        std::size_t opened; // after tapping every page button shown
    };
    // In the second case the agreement address is empty, so only the privacy and more-games pages
    // open, which makes 2. In the third, the e-mail wins over the IM contact, and none of the
    // three addresses is https, so nothing opens and the more-games button stays hidden.
    const std::vector<Case> cases = {
        {{}, "", false, 0}, // no publisher back-end: nothing to show or open
        {{"https://p.example/privacy", "", "https://games.example/more", "", "<color=red>im</color>"},
         "客服IM:<color=red>im</color>",
         true,
         2},
        {{"http://p.example/privacy", "javascript:alert(1)", "file:///etc/passwd", "a@b.example", "im"},
         "客服邮箱:a@b.example",
         false,
         0},
    };
    Boot();
    for (const Case& c : cases) {
        sdk::LinkOpener::Reset();
        // Set before the popup is opened, so that it is filled from this case's values.
        Qv::PublisherConfig::Set(c.config);
        PausePopupMediator* pause = OpenPause();
        ASSERT_NE(pause, nullptr);
        PausePopupView& view = pause->PopupView();
        EXPECT_EQ(view.EmailText->text, c.supportLine);
        // If the markup were parsed, the second case would give 客服IM:im here, without the colour
        // tags.
        EXPECT_EQ(view.EmailText->PlainText(), c.supportLine) << "shown as plain text";
        EXPECT_EQ(view.GDJCButton->gameObject().activeSelf(), c.moreGames);
        // The results of these two taps are not checked; the count of opened pages below decides.
        engine::ui::TapButton("PrivacyButton");
        engine::ui::TapButton("UserAgreementButton");
        if (c.moreGames) {
            EXPECT_TRUE(engine::ui::TapButton("MoreGamesButton"));
        }
        EXPECT_EQ(sdk::LinkOpener::Requests().size(), c.opened) << c.supportLine;
        ASSERT_TRUE(engine::ui::TapButton("ContinueButton"));
        // The popup must be gone before the next round, or the new request would wait behind it
        // and the search could find the old mediator.
        StepSeconds(1.f);
    }
}

// The scheme must be lower-case https and a host must follow it. A leading dash, spaces, line
// breaks, quotes and shell characters are refused, as is the last address of 3008 characters.
TEST(LinkOpenerTest, OnlyPlainHttpsAddressesAreAccepted) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/privacy?lang=en#top", true},
        {"http://example.org/", false},
        {"HTTPS://example.org/", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://-oProxyCommand=x", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"https://example.org/$(reboot)`x`", false},
        {"https://example.org/\"quoted\"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://" + std::string(3000, 'a'), false},
    };
    sdk::LinkOpener::Reset();
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(sdk::LinkOpener::IsAllowed(url), allowed) << url;
        EXPECT_EQ(sdk::LinkOpener::Open(url), allowed) << url;
    }
    // Of the 13 addresses only the first is accepted, so refused ones leave no request behind.
    // Open returns true for it even though opening is disabled.
    EXPECT_EQ(sdk::LinkOpener::Requests().size(), 1u);
    EXPECT_FALSE(sdk::LinkOpener::IsOpeningEnabled()) << "nothing opens unless a window run asks";
}

// The first hit on the hero shows the tip once per saved game, and the flag is on the disk at once: the
// next game on the same folder never shows it.
TEST_F(SmallPopupsTest, TheAvoidCollisionTipShowsOncePerSavedGame) {
    Boot();
    auto* attacker = engine::GameObject::Create("Attacker");
    auto& enemy = attacker->AddComponent<StubEnemy>();
    Get<OnPlayerAttackedSignal>().Dispatch(0.f, enemy);
    StepUntilShown<AvoidCollisionMediator>();
    ASSERT_NE(Popup<AvoidCollisionMediator>(), nullptr);
    // Checked while the tip is still open: the flag is set by showing it, not by the tap on
    // continue.
    EXPECT_TRUE(Get<DataManager>().GetSaveInfo().AvoidCollisionPopupShown);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    ASSERT_TRUE(engine::ui::TapButton("ContinueButton"));
    StepSeconds(1.f);
    EXPECT_EQ(Popup<AvoidCollisionMediator>(), nullptr);
    EXPECT_EQ(engine::Time::timeScale, 1.f);

    // A new game on the same folder, as after a loss.
    engine.Scenes().LoadSceneAsync("LoadingScene");
    StepUntilLoaded();
    auto& again = engine::GameObject::Create("Attacker")->AddComponent<StubEnemy>();
    Get<OnPlayerAttackedSignal>().Dispatch(0.f, again);
    // Twenty frames give a wrongly requested tip time to load; the empty queue below also rules
    // out one still waiting.
    engine.StepFrames(20);
    EXPECT_EQ(Popup<AvoidCollisionMediator>(), nullptr);
    EXPECT_TRUE(Get<ViewsManager>().IsDialogQueueEmpty());
}

TEST_F(SmallPopupsTest, TheNoConnectionNoticeShowsAndPauses) {
    Boot();
    Get<ViewsManager>().ShowDialogPopup(SceneViewType::NoConnectionPopup);
    StepUntilShown<NoConnectionPopupMediator>();
    ASSERT_NE(Popup<NoConnectionPopupMediator>(), nullptr);
    // Needed besides the null check, because the wait can run out with the mediator loaded but its
    // view not yet shown.
    EXPECT_TRUE(Popup<NoConnectionPopupMediator>()->PopupView().IsShown());
    EXPECT_EQ(engine::Time::timeScale, 0.f);
}

} // namespace
