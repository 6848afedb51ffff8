// The upgrade tutorial on the booted game: the overlay over the player-upgrade button, then over the
// popup's weapon control, ended by a weapon upgrade; it never holds the game.
#include <gtest/gtest.h>

#include "core/currency/CurrencyManager.h"
#include "core/model/IGameModel.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "core/views/ViewsManager.h"
#include "engine/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiObject.h"
#include "interface/tutorials/HandTutorial.h"
#include "interface/tutorials/UpgradeTutorialEffectMediator.h"
#include "interface/upgrades/PlayerUpgradePopupMediator.h"
#include "publisher/toolkit/YuansHTPanel.h"
#include "support/BootHarness.h"

namespace {

// Drives the tutorial from its start signal. Steps() tells whether it runs and at which stage,
// View() holds the overlay and the targets, and Hole() against Target() shows whether the opening
// lies where the player has to tap. Rectangles and objects are looked up on each call, because the
// hole moves and the popup comes and goes.
class UpgradeTutorialTest : public BootHarness {
protected:
    void SetUp() override {
        BootHarness::SetUp();
        // The panel's state is static and outlives a test, so it is reset before booting and again
        // in TearDown().
        QVTOOL::YuansHTPanel::Reset();
        Boot();
        ASSERT_NE(View().StageTarget(0), nullptr) << "the HUD's player-upgrade button";
        ASSERT_NE(View().upgradeButtonGroup, nullptr);
        // Enough to afford an upgrade; with nothing affordable the tutorial does not start.
        Get<CurrencyManager>().Currencies[CurrencyType::Soft] = 1000;
        if (!pressPlay) return;
        ASSERT_TRUE(engine::ui::TapButton("PlayButton"));
        engine.StepFrames(2);
        ASSERT_TRUE(Get<IGameModel>().IsGameGoing());
    }
    void TearDown() override {
        QVTOOL::YuansHTPanel::Reset();
        BootHarness::TearDown();
    }
    UpgradeTutorialEffectView& View() {
        return *engine.FindObjectsOfTypeAll<UpgradeTutorialEffectView>().at(0);
    }
    UpgradeTutorialEffectMediator& Steps() {
        return *View().gameObject().GetComponent<UpgradeTutorialEffectMediator>();
    }
    engine::ui::Rect Hole() { return View().maskImage->ScreenRect(); }
    engine::ui::Rect Target(int stage) { return View().StageTarget(stage)->ScreenRect(); }
    // Null while the popup is not open, so conditions test it before they use its view.
    PlayerUpgradePopupMediator* Popup() { return engine.FindObjectOfType<PlayerUpgradePopupMediator>(); }
    // Reads the save info held in memory, not the file.
    bool Done() {
        const auto& done = Get<DataManager>().GetSaveInfo().DoneTutorials;
        return std::find(done.begin(), done.end(), TutorialType::Upgrade) != done.end();
    }
    // Tests the condition before each frame, so one that already holds costs no frames. Running
    // out of frames is not a failure: the caller has to assert the outcome afterwards.
    void StepUntil(const std::function<bool()>& until, int frames = 240) {
        for (int i = 0; i < frames && !until(); ++i)
            engine.StepFrames(1);
    }
    // Read in SetUp(), so a derived fixture has to change it before it calls this class's SetUp().
    bool pressPlay = true;
    // Allows less than 1 unit of difference in the corner and in the size, so a hole in the right
    // place but of the wrong size does not pass.
    static bool Near(const engine::ui::Rect& a, const engine::ui::Rect& b) {
        return glm::distance(a.min, b.min) < 1.f && glm::distance(a.size, b.size) < 1.f;
    }
};

TEST_F(UpgradeTutorialTest, GuidesFromTheButtonIntoThePopupAndEndsWithAWeaponUpgrade) {
    // Each HTState(true) takes one blocker away. Starting from 0 means that the 1 expected below
    // can only be the tutorial's own.
    while (QVTOOL::YuansHTPanel::HtNumber() > 0)
        QVTOOL::YuansHTPanel::HTState(true);
    Get<StartUpgradeTutorialSignal>().Dispatch();
    ASSERT_TRUE(Steps().IsRunning());
    EXPECT_FALSE(Get<IGameModel>().IsGameGoing()) << "the game stops";
    EXPECT_EQ(QVTOOL::YuansHTPanel::HtNumber(), 1) << "the floating ad is blocked";
    // Gives the overlay time to fade in fully and the hole time to settle on the button.
    engine.StepFrames(30);
    EXPECT_FLOAT_EQ(View().fadingGroup->alpha, 1.f);
    EXPECT_TRUE(View().upgradeButtonGroup->gameObject().activeInHierarchy()) << "the button is brought in";
    EXPECT_TRUE(Near(Hole(), Target(0)))
        << Hole().min.x << "," << Hole().min.y << " " << Hole().size.x << "x" << Hole().size.y << " vs "
        << Target(0).min.x << "," << Target(0).min.y << " " << Target(0).size.x << "x" << Target(0).size.y;

    // Touches pass only through the hole.
    EXPECT_FALSE(engine::ui::UiInput::TapAt({Hole().center().x + 400.f, Hole().center().y}));
    EXPECT_FALSE(Popup());
    ASSERT_TRUE(engine::ui::UiInput::TapAt(Hole().center()));
    // Stage 1 alone is not enough to wait for: while the stage is still running the hole may be on
    // its way, and comparing it with the weapon control would fail.
    StepUntil([&] {
        return Popup() && Popup()->PopupView().IsShown() && Steps().Stage() == 1 && !View().IsStageRunning();
    });
    ASSERT_EQ(Steps().Stage(), 1);
    auto* control = Popup()->PopupView().TutorialMaskTarget();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(Near(Hole(), control->ScreenRect())) << "the hole moved onto the weapon control";
    EXPECT_FALSE(Done());

    // No frames are stepped after this tap: the upgrade, the saved mark, the hidden overlay and
    // the resumed game all have to follow within the tap itself.
    ASSERT_TRUE(engine::ui::UiInput::TapAt(Hole().center())) << "the weapon control takes the tap";
    EXPECT_FALSE(Steps().IsRunning());
    EXPECT_TRUE(Done());
    EXPECT_FALSE(View().fadingGroup->gameObject().activeSelf());
    EXPECT_TRUE(Get<IGameModel>().IsGameGoing());
    Get<StartUpgradeTutorialSignal>().Dispatch();
    EXPECT_FALSE(Steps().IsRunning()) << "at most once per save";
}

TEST_F(UpgradeTutorialTest, ClosingThePopupWithoutAnUpgradeLetsGo) {
    QVTOOL::YuansHTPanel::HTState(false); // another screen blocks the floating ad already
    // Taken after the extra blocker is added and compared as a whole, so the test does not depend
    // on how many blockers booting left.
    const int blockers = QVTOOL::YuansHTPanel::HtNumber();
    Get<StartUpgradeTutorialSignal>().Dispatch();
    ASSERT_TRUE(Steps().IsRunning());
    EXPECT_EQ(QVTOOL::YuansHTPanel::HtNumber(), blockers) << "no blocker of its own";
    // The popup is opened without tapping the button, and the tutorial still has to move on to
    // stage 1.
    Get<ViewsManager>().ShowDialogPopup(SceneViewType::UpgradePlayerPopup);
    StepUntil([&] { return Popup() && Popup()->PopupView().IsShown() && Steps().Stage() == 1; });
    Get<ViewsManager>().RemovePopup(SceneViewType::UpgradePlayerPopup);
    StepUntil([&] { return !Steps().IsRunning(); }, 60);
    EXPECT_FALSE(Steps().IsRunning());
    EXPECT_FALSE(Done()) << "not shown through: it comes again";
    EXPECT_TRUE(Get<IGameModel>().IsGameGoing());
    EXPECT_EQ(QVTOOL::YuansHTPanel::HtNumber(), blockers) << "and removes none";
}

TEST_F(UpgradeTutorialTest, NothingAffordableOrNoButtonNeverStopsTheGame) {
    // Both currencies are emptied, so that neither can pay for an upgrade.
    Get<CurrencyManager>().Currencies[CurrencyType::Soft] = 0;
    Get<CurrencyManager>().Currencies[CurrencyType::Ticket] = 0;
    Get<StartUpgradeTutorialSignal>().Dispatch();
    EXPECT_FALSE(Steps().IsRunning());
    EXPECT_TRUE(Get<IGameModel>().IsGameGoing());
    EXPECT_TRUE(View().upgradeButtonGroup->gameObject().activeSelf()) << "upgrades stay in reach";

    // The coins are given back, which leaves the missing target of the first stage as the only
    // reason not to start.
    Get<CurrencyManager>().Currencies[CurrencyType::Soft] = 1000;
    View().tutorialStepInfos[0].MaskTargetRect = nullptr;
    Get<StartUpgradeTutorialSignal>().Dispatch();
    EXPECT_FALSE(Steps().IsRunning());
    EXPECT_TRUE(Get<IGameModel>().IsGameGoing());
}

TEST_F(UpgradeTutorialTest, WithOneStageThePopupLeavesTheOverlayAndAnUpgradeStillEndsIt) {
    // Cut before the tutorial starts, so the popup has no stage of its own to move the hole to.
    View().tutorialStepInfos.resize(1);
    Get<StartUpgradeTutorialSignal>().Dispatch();
    engine.StepFrames(30);
    // Copied once the overlay has settled; the second wait of 30 frames, after the popup is shown,
    // gives the hole time to move if it were going to.
    const auto hole = Hole();
    Get<ViewsManager>().ShowDialogPopup(SceneViewType::UpgradePlayerPopup);
    StepUntil([&] { return Popup() && Popup()->PopupView().IsShown(); });
    engine.StepFrames(30);
    EXPECT_TRUE(Near(Hole(), hole));
    // Sent directly in place of a purchase, since the hole does not lead to the weapon control
    // here.
    Get<WeaponUpgradedSignal>().Dispatch("pistol");
    EXPECT_FALSE(Steps().IsRunning());
    EXPECT_TRUE(Done());
}

// Asked for at start-up (the menu up, the button's screen not yet), it waits for Play.
class UpgradeTutorialAtStartTest : public UpgradeTutorialTest {
protected:
    void SetUp() override {
        // Has to come first: the base SetUp() reads it to decide whether to press Play.
        pressPlay = false;
        UpgradeTutorialTest::SetUp();
    }
};

TEST_F(UpgradeTutorialAtStartTest, WaitsForPlayBeforeItStopsTheGame) {
    Get<StartUpgradeTutorialSignal>().Dispatch();
    engine.StepFrames(10);
    EXPECT_FALSE(View().fadingGroup->gameObject().activeSelf());
    // The start signal is not sent again, so the overlay seen below comes from the request made
    // before Play.
    ASSERT_TRUE(engine::ui::TapButton("PlayButton"));
    engine.StepFrames(30);
    EXPECT_TRUE(View().fadingGroup->gameObject().activeSelf());
    EXPECT_FALSE(Get<IGameModel>().IsGameGoing()) << "stopped after Play started it";
    EXPECT_TRUE(Near(Hole(), Target(0)));
}

TEST_F(UpgradeTutorialTest, TheHandGoesWithTheFirstTouchAndItsFlagIsSavedOnce) {
    // The search covers inactive objects, and the pointer is kept so that the same hand can be
    // checked after it hides.
    auto* hand = engine.FindObjectsOfTypeAll<HandTutorialView>().at(0);
    EXPECT_TRUE(hand->IsShown());
    Get<RemoteConfigOptions>().newTutorial = false;
    Get<OnTouchBeganSignal>().Dispatch();
    EXPECT_FALSE(Get<DataManager>().GetSaveInfo().ShowedHandTutorial)
        << "no flag while the new tutorial is off";
    // The same touch is repeated with only the option changed, so the flag can be put down to the
    // option.
    Get<RemoteConfigOptions>().newTutorial = true;
    Get<OnTouchBeganSignal>().Dispatch();
    EXPECT_TRUE(Get<DataManager>().GetSaveInfo().ShowedHandTutorial);
    EXPECT_FALSE(hand->IsShown());
}

} // namespace
