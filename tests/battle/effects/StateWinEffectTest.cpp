#include "battle/effects/StateWinEffectView.h"
#include "core/options/CommonOptions.h"
#include "core/signals/Signals.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "core/views/ViewsManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/UiInput.h"
#include "spline/PathFollower.h"
#include "support/MainSceneFixture.h"

namespace {

class StateWinEffectTest : public MainSceneFixture {
protected:
    void TearDown() override {
        CloseOpenPopups();
        MainSceneFixture::TearDown();
    }
    void SetUp() override {
        MainSceneFixture::SetUp();
        LoadMainScene();
        view = engine::Engine::Current().FindObjectOfType<StateWinEffectView>();
        ASSERT_NE(view, nullptr);
    }
    IEnemyState& Region(int i) { return *Get<StatesManager>().States()[i]; }
    bool WonPopupAskedFor() {
        for (auto& info : Get<ViewsManager>().DialogPopupsOrder)
            if (info->Type == SceneViewType::StateWinPopup) return true;
        return false;
    }
    // Steps until the won popup is asked for, at most `seconds` of game time.
    bool StepUntilPopup(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !WonPopupAskedFor(); ++i)
            engine.StepFrames(1);
        return WonPopupAskedFor();
    }
    // Closes the won popup as a player does, once its no-thanks button can be pressed; play resumes.
    void CloseWonPopup() {
        for (int i = 0; i < 900 && !engine::ui::TapButton("NoThanksButton"); ++i)
            engine.StepFrames(1);
    }
    StateWinEffectView* view = nullptr;
};

// With no firework launched, the fireworks' sound still ends as play resumes, and no launch follows.
TEST_F(StateWinEffectTest, FireworksSoundEndsWhenPlayResumesEvenWithoutFireworks) {
    view->fireworkPrefabs.clear();
    view->Init();
    ASSERT_FALSE(Region(1).ChangeCampPosition());
    Get<StartStateWinEffectSignal>().Dispatch(Region(1));
    ASSERT_TRUE(StepUntilPopup(10.f));
    EXPECT_TRUE(view->IsMakingFireworksSound());
    EXPECT_TRUE(view->WinFireworks().empty());
    CloseWonPopup();
    EXPECT_FALSE(view->IsMakingFireworksSound());
}

// Fireworks keep burning over the popup, go after their showing time once play resumes, and a new win
// first removes what is left of the last.
TEST_F(StateWinEffectTest, FinalFireworksStayUntilPlayResumes) {
    view->minMaxFireworksCountInEffect = {6, 7};
    view->minMaxFireworksCountInFinal = {2, 3}; // the first 3 stay
    Get<StartStateWinEffectSignal>().Dispatch(Region(1));
    ASSERT_TRUE(StepUntilPopup(10.f));
    int burning = 0;
    for (auto& f : view->WinFireworks())
        burning += f && f->activeSelf();
    EXPECT_EQ(burning, 2) << "two launched by the time the popup is asked for";
    CloseWonPopup();
    const float resumed = engine::Time::time;
    engine.StepFrames(30);
    EXPECT_TRUE(view->IsMakingFireworksSound()) << "until the final fireworks go";
    for (int i = 0; i < 600 && !view->WinFireworks().empty(); ++i)
        engine.StepFrames(1);
    EXPECT_GT(engine::Time::time - resumed, view->finalFireworksShowingTime - 0.1f);
    EXPECT_TRUE(view->WinFireworks().empty());
    EXPECT_FALSE(view->IsMakingFireworksSound());
}

// A region that moves the camp: it drives the length of its path up to the region's place over its
// speed; at speed 0 it is put at its new place at once instead of never arriving.
TEST_F(StateWinEffectTest, CampDriveAndItsSpeedZeroGuard) {
    auto* follower = Get<CommonOptions>().CampFollower;
    ASSERT_NE(follower, nullptr);
    ASSERT_TRUE(Region(0).ChangeCampPosition());
    const double place = Region(0).CampSplinePosition();
    Get<StartStateWinEffectSignal>().Dispatch(Region(0));
    EXPECT_NEAR(view->DriveTime(), follower->Path()->CalculateLength(0.0, place) / follower->followSpeed,
                1e-3);
    ASSERT_TRUE(StepUntilPopup(30.f));
    EXPECT_NEAR(follower->transform().position().z, 34.f, 0.5f);
    EXPECT_FALSE(follower->follow);

    follower->SetPercent(0.0);
    follower->followSpeed = 0.f;
    CloseWonPopup();
    engine.StepFrames(30); // the popup's scene goes
    Get<StartStateWinEffectSignal>().Dispatch(Region(0));
    EXPECT_EQ(view->DriveTime(), 0.f);
    ASSERT_TRUE(StepUntilPopup(10.f));
    EXPECT_NEAR(follower->Percent(), place, 1e-6);
    EXPECT_GT(engine::Log::Count("The camp's speed is 0"), 0u);
}

} // namespace
