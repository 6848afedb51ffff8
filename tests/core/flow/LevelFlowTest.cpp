#include <string>
#include <vector>

#include "core/flow/LevelFlowCommands.h"
#include "core/model/IGameModel.h"
#include "core/options/CommonOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/signals/Signals.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "core/views/ViewsManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/MainSceneFixture.h"

namespace {

class LevelFlowTest : public MainSceneFixture {
protected:
    void TearDown() override {
        CloseOpenPopups();
        MainSceneFixture::TearDown();
    }
    void SetUp() override {
        MainSceneFixture::SetUp();
        LoadMainScene();
    }
};

// The win command is bound for every dispatch: the second win of a session is reported too.
TEST_F(LevelFlowTest, EveryWinOfASessionIsReported) {
    auto& win = Get<ProcessStateWinSignal>();
    win.Dispatch();
    win.Dispatch();
    const auto wins = DesignEvents("level_win:");
    ASSERT_EQ(wins.size(), 2u);
    int completed = 0;
    for (const auto& e : sdk::Analytics::Events())
        completed += e.value("kind", "") == "level_completed";
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(wins[0].substr(wins[0].rfind(':')), ":0") << "no level start before: duration 0";
}

// Repeated requests while the flag hint waits for the capture do not stack up; after the capture a new
// request waits again.
TEST_F(LevelFlowTest, TheFlagHintCommandIsNotDuplicated) {
    auto& show = Get<ShowFlagDirectionSignal>();
    auto& win = Get<ProcessStateWinSignal>();
    win.Dispatch(); // the first-level tutorial hears the first win only
    const std::size_t listenersBefore = win.ListenerCount();
    for (int i = 0; i < 5; ++i)
        show.Dispatch();
    EXPECT_TRUE(ShowFlagDirectionCommand::IsPending());
    EXPECT_EQ(win.ListenerCount(), listenersBefore + 1);
    win.Dispatch();
    EXPECT_FALSE(ShowFlagDirectionCommand::IsPending());
    EXPECT_EQ(win.ListenerCount(), listenersBefore);
    show.Dispatch();
    EXPECT_TRUE(ShowFlagDirectionCommand::IsPending());
}

// The timed-interstitial check runs at one count of won regions only, and the rewarded count decides.
TEST_F(LevelFlowTest, TimedInterstitialCheck) {
    struct Case {
        int done, watched;
        bool enabled;
    } cases[] = {{5, 2, true}, {5, 3, false}, {4, 0, false}, {6, 0, false}};
    auto& remote = Get<RemoteConfigOptions>();
    remote.SetTimerCheckingDoneStates(5);
    remote.SetMaxWatchedRewardedForTimer(2);
    auto& save = Get<DataManager>().GetSaveInfo();
    for (const auto& c : cases) {
        save.ShowIntersByTimer = false;
        save.DoneLevelsCountingRewardeds = c.done;
        save.WatchedRewarded = c.watched;
        Get<CheckIntersTimerShowingSignal>().Dispatch();
        EXPECT_EQ(save.ShowIntersByTimer, c.enabled) << c.done << " won, " << c.watched << " watched";
    }
}

// Pause is a state, not a count: pausing twice and unpausing once runs the game again.
TEST_F(LevelFlowTest, PauseSetsTheTimeScale) {
    auto& pause = Get<SetPauseGameSignal>();
    pause.Dispatch(true);
    pause.Dispatch(true);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    pause.Dispatch(false);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

// Revive after the camp fell: the intact camp returns, the camera goes back to the hero, play goes on and
// every enemy is told to die.
TEST_F(LevelFlowTest, ReviveRestoresTheCampAndTheHerosCamera) {
    auto& common = Get<CommonOptions>();
    auto& model = Get<IGameModel>();
    ASSERT_NE(common.CampBody, nullptr);
    ASSERT_NE(common.CampVirtualCamera, nullptr);
    common.CampBody->gameObject().SetActive(false);
    common.CampVirtualCamera->SetActive(true);
    common.PlayerVirtualCamera->SetActive(false);
    model.SetIsLevelLose(true);
    model.SetIsGameGoing(false);
    int killAll = 0;
    auto onKillAll = Get<KillAllEnemiesSignal>().AddListener([&] { ++killAll; });
    Get<ReviveBaseSignal>().Dispatch();
    EXPECT_TRUE(common.CampBody->gameObject().activeSelf());
    EXPECT_FALSE(common.CampVirtualCamera->activeSelf());
    EXPECT_TRUE(common.PlayerVirtualCamera->activeSelf());
    EXPECT_FALSE(model.IsLevelLose());
    EXPECT_FALSE(model.IsLevelWin());
    EXPECT_TRUE(model.IsGameGoing());
    EXPECT_EQ(killAll, 1);
}

// The upgrade tutorial waits until every queued dialog has closed.
TEST_F(LevelFlowTest, UpgradeTutorialWaitsForTheDialogQueue) {
    auto& views = Get<ViewsManager>();
    int started = 0;
    auto onStart = Get<StartUpgradeTutorialSignal>().AddListener([&] { ++started; });
    views.ShowDialogPopup(SceneViewType::StateWinPopup, Get<StatesManager>().States()[0]);
    Get<ShowUpgradeTutorialWhenPossibleSignal>().Dispatch();
    engine.StepFrames(30);
    ASSERT_FALSE(views.ActiveSceneViews.empty());
    EXPECT_EQ(started, 0) << "a dialog is open";
    views.RemovePopup(SceneViewType::StateWinPopup);
    engine.StepFrames(5);
    EXPECT_TRUE(views.IsDialogQueueEmpty());
    EXPECT_EQ(started, 1);
}

// A dialog whose popup has no scene yet is closed on the next frame, so it cannot hold the queue: the won
// popup asked for behind it still opens.
TEST_F(LevelFlowTest, DialogsWithoutASceneDoNotBlockTheQueue) {
    auto& views = Get<ViewsManager>();
    IEnemyState* region = Get<StatesManager>().States()[0];
    views.ShowDialogPopup(SceneViewType::SubscriptionPopup);
    views.ShowDialogPopup(SceneViewType::StateWinPopup, region);
    ASSERT_EQ(views.DialogPopupsOrder.size(), 2u);
    engine.StepFrames(10);
    ASSERT_EQ(views.DialogPopupsOrder.size(), 1u);
    EXPECT_EQ(views.DialogPopupsOrder.front()->Type, SceneViewType::StateWinPopup);
    ASSERT_EQ(views.ActiveSceneViews.size(), 1u);
    EXPECT_NE(views.ActiveSceneViews.front()->Scene, nullptr) << "the won popup's own scene";
}

} // namespace
