// The popup queue and the popup base on the real game: one dialog at a time, preloads, dialogs that
// cannot show, and the won popup's close.
#include <gtest/gtest.h>

#include "battle/states/EnemiesStateView.h"
#include "core/ads/AdsManager.h"
#include "core/currency/CurrencyManager.h"
#include "core/model/IGameModel.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/signals/Signals.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "core/views/ViewsManager.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "interface/popups/StateLosePopupMediator.h"
#include "interface/popups/StateWinPopupMediator.h"
#include "interface/popups/StateWinPopupView.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/remote/RemoteConfig.h"
#include "support/BootHarness.h"

namespace {

class PopupQueueTest : public BootHarness {
protected:
    void SetUp() override {
        BootHarness::SetUp();
        Boot();
    }
    ViewsManager& Views() { return Get<ViewsManager>(); }
    StateLosePopupMediator* Lose() { return engine.FindObjectOfType<StateLosePopupMediator>(); }
    StateWinPopupMediator* Win() { return engine.FindObjectOfType<StateWinPopupMediator>(); }
    IEnemyState* Region() { return Get<StatesManager>().States().front(); }
    template <class M> void StepUntilShown(float seconds = 5.f) {
        const float end = engine::Time::unscaledTime + seconds;
        auto shown = [this] {
            auto* m = engine.FindObjectOfType<M>();
            return m && m->PopupView().IsShown();
        };
        while (engine::Time::unscaledTime < end && !shown())
            engine.StepFrames(1);
    }
    // The analytics events sent since `from` whose field `key` starts with `prefix`.
    static std::vector<nlohmann::json> EventsSince(size_t from, const std::string& key,
                                                   const std::string& prefix) {
        std::vector<nlohmann::json> found;
        const auto& all = sdk::Analytics::Events();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].contains(key) && all[i][key].get<std::string>().rfind(prefix, 0) == 0)
                found.push_back(all[i]);
        return found;
    }
    void DeclineWhenPossible() {
        for (int i = 0; i < 600 && !engine::ui::TapButton("NoThanksButton"); ++i)
            engine.StepFrames(1);
    }
};

// Two dialogs in one frame: the first loads and shows; the second waits without a scene and starts
// loading in the call in which the first begins to unload.
TEST_F(PopupQueueTest, TwoDialogsInOneFrameShowOneAfterTheOther) {
    Views().ShowDialogPopup(SceneViewType::StateWinPopup, Region());
    Views().ShowDialogPopup(SceneViewType::StateLosePopup);
    ASSERT_EQ(Views().DialogPopupsOrder.size(), 2u);
    StepUntilShown<StateWinPopupMediator>();
    ASSERT_NE(Win(), nullptr);
    EXPECT_EQ(Lose(), nullptr) << "the second waits";
    EXPECT_EQ(Views().DialogPopupsOrder[1]->Scene, nullptr);
    DeclineWhenPossible();
    EXPECT_FALSE(Win()->IsShown());
    StepSeconds(1.f);
    ASSERT_EQ(Views().DialogPopupsOrder.size(), 1u);
    EXPECT_EQ(Views().DialogPopupsOrder.front()->Type, SceneViewType::StateLosePopup);
    StepUntilShown<StateLosePopupMediator>();
    EXPECT_EQ(Win(), nullptr) << "the first one's scene is gone";
    ASSERT_NE(Lose(), nullptr);
    EXPECT_TRUE(Lose()->IsShown());
}

// A preloaded dialog opens without a load when shown, with the show request's parameters; a show while
// the preload still runs shares that load.
TEST_F(PopupQueueTest, PreloadThenShowUsesThePreloadedScene) {
    Views().PreloadDialogPopup(SceneViewType::StateWinPopup);
    ASSERT_EQ(Views().LoadingSceneViews.size(), 1u);
    engine.StepFrames(3);
    ASSERT_EQ(Views().LoadedSceneViews.size(), 1u);
    ASSERT_NE(Win(), nullptr) << "loaded and registered, waiting";
    EXPECT_FALSE(Win()->IsShown());
    auto preloaded = Views().LoadedSceneViews.front();
    Views().ShowDialogPopup(SceneViewType::StateWinPopup, Region());
    EXPECT_EQ(Views().ActiveSceneViews.front(), preloaded) << "shown at once, in this call";
    EXPECT_TRUE(Win()->IsShown());
    EXPECT_TRUE(Views().LoadingSceneViews.empty());

    DeclineWhenPossible();
    StepSeconds(1.f);
    Views().PreloadDialogPopup(SceneViewType::StateLosePopup);
    Views().ShowDialogPopup(SceneViewType::StateLosePopup);
    EXPECT_EQ(Views().LoadingSceneViews.size(), 1u) << "one load for both";
    StepUntilShown<StateLosePopupMediator>();
    EXPECT_TRUE(Lose() && Lose()->IsShown());
}

// One popup preloaded twice: two scenes of one name, each record holding its own; closing the one shown
// unloads that copy only, and the other then shows and closes in its turn.
TEST_F(PopupQueueTest, TwoCopiesOfAPopupEachUnloadTheirOwnScene) {
    auto copies = [this] {
        int n = 0;
        for (engine::Scene* scene : engine.Scenes().AllScenes())
            if (scene->isLoaded() && scene->name() == "StateWinPopup") ++n;
        return n;
    };
    Views().PreloadDialogPopup(SceneViewType::StateWinPopup);
    Views().PreloadDialogPopup(SceneViewType::StateWinPopup);
    engine.StepFrames(3);
    ASSERT_EQ(Views().LoadedSceneViews.size(), 2u);
    const auto first = Views().LoadedSceneViews[0];
    const auto second = Views().LoadedSceneViews[1];
    ASSERT_NE(first->Scene, nullptr);
    ASSERT_NE(second->Scene, nullptr);
    EXPECT_NE(first->Scene, second->Scene) << "each load holds its own scene";
    EXPECT_EQ(copies(), 2);
    EXPECT_FALSE(engine::ui::TapButton("NoThanksButton")) << "a popup waiting loaded takes no tap";
    engine::Scene* secondScene = second->Scene;

    Views().ShowDialogPopup(SceneViewType::StateWinPopup, Region());
    ASSERT_EQ(Views().ActiveSceneViews.front(), first);
    DeclineWhenPossible();
    StepSeconds(1.f);
    EXPECT_EQ(copies(), 1);
    EXPECT_EQ(engine.Scenes().GetSceneByHandle(second->SceneHandle), secondScene) << "the waiting copy stays";
    ASSERT_EQ(Views().LoadedSceneViews.size(), 1u);

    Views().ShowDialogPopup(SceneViewType::StateWinPopup, Region());
    ASSERT_EQ(Views().ActiveSceneViews.front(), second);
    ASSERT_NE(Win(), nullptr);
    EXPECT_TRUE(Win()->IsShown()) << "the second copy's own popup took the show";
    DeclineWhenPossible();
    StepSeconds(1.f);
    EXPECT_EQ(copies(), 0);
    EXPECT_TRUE(Views().ActiveSceneViews.empty());
}

// A dialog whose scene cannot load is logged and gives its turn to the next: nothing waits on it.
TEST_F(PopupQueueTest, ADialogThatCannotLoadAdvancesTheQueue) {
    Views().ShowDialogPopup(SceneViewType::SubscriptionPopup); // no scene in this game
    Views().ShowDialogPopup(SceneViewType::StateLosePopup);
    StepUntilShown<StateLosePopupMediator>();
    EXPECT_GT(engine::Log::Count("ViewsManager -> LoadSceneViewAsync -> No popup scene SubscriptionPopup"),
              0u);
    ASSERT_NE(Lose(), nullptr);
    EXPECT_TRUE(Lose()->IsShown());
    ASSERT_EQ(Views().DialogPopupsOrder.size(), 1u);
    EXPECT_EQ(Views().DialogPopupsOrder.front()->Type, SceneViewType::StateLosePopup);
}

// The won popup without its region logs, closes and lets play go on: a win never leaves the game stopped.
TEST_F(PopupQueueTest, WonPopupWithABadParameterLogsAndCloses) {
    Get<IGameModel>().SetIsGameGoing(false);
    Views().ShowDialogPopup(SceneViewType::StateWinPopup, 42);
    Views().ShowDialogPopup(SceneViewType::StateLosePopup);
    engine.StepFrames(3);
    EXPECT_GT(engine::Log::Count("StateWinPopupMediator -> Enemy state ss NULL!"), 0u);
    EXPECT_TRUE(Get<IGameModel>().IsGameGoing());
    StepUntilShown<StateLosePopupMediator>();
    EXPECT_TRUE(Lose() && Lose()->IsShown()) << "the queue went on";
    EXPECT_EQ(engine::Time::timeScale, 0.f) << "the lost popup pauses; the won one never did";
}

// The won popup pays once after its delay whether or not the player doubles; tickets double it once
// however often the button is pressed, and closing resumes play.
TEST_F(PopupQueueTest, WonPopupPaysOnceAndDoublesOnceForTickets) {
    sdk::RemoteConfig::SetValue("B_ENABLE_TOKENS", "true");
    auto& wallet = Get<CurrencyManager>();
    wallet.AddCurrency(CurrencyType::Ticket, 3);
    const int soft = wallet.Balance(CurrencyType::Soft);
    const int reward = Region()->WinRewardAmount();
    Get<IGameModel>().SetIsLevelWin(true);
    Get<IGameModel>().SetIsGameGoing(false);
    int resumed = 0;
    engine::ScopedConnection onResume = Get<LevelPlayStartSignal>().AddListener([&] { ++resumed; });
    Views().ShowDialogPopup(SceneViewType::StateWinPopup, Region());
    StepUntilShown<StateWinPopupMediator>();
    ASSERT_NE(Win(), nullptr);
    EXPECT_TRUE(engine::ui::TapButton("RewardButton"));
    EXPECT_FALSE(engine::ui::TapButton("RewardButton"));
    EXPECT_EQ(wallet.Balance(CurrencyType::Ticket),
              3 - Get<RemoteConfigOptions>().TicketPrices().DoubleRewardTickets);
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(Get<IGameModel>().IsGameGoing());
    EXPECT_FALSE(Get<IGameModel>().IsLevelWin());
    StepSeconds(1.f);
    EXPECT_EQ(wallet.Balance(CurrencyType::Soft), soft + 2 * reward);
    StepSeconds(1.f);
    EXPECT_EQ(wallet.Balance(CurrencyType::Soft), soft + 2 * reward) << "paid once";
    EXPECT_EQ(Win(), nullptr);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

// The doubled reward's text is twice the reward even for a reward near the int limit (a remote level list
// may carry one).
TEST_F(PopupQueueTest, WonPopupShowsTheDoubledRewardOfAHugeReward) {
    auto* region = dynamic_cast<EnemiesStateView*>(Region());
    ASSERT_NE(region, nullptr);
    region->SetWinRewardAmount(2000000000);
    Views().ShowDialogPopup(SceneViewType::StateWinPopup, Region());
    StepUntilShown<StateWinPopupMediator>();
    ASSERT_NE(Win(), nullptr);
    ASSERT_NE(Win()->PopupView().adRewardAmountText, nullptr);
    EXPECT_EQ(Win()->PopupView().adRewardAmountText->text, "4000000000");
}

// Doubling by video: a failed video leaves the popup open and the button usable for a new request; the
// reward for its own placement doubles once and closes; a reward arriving after that does nothing.
TEST_F(PopupQueueTest, WonPopupDoublesByVideoOnceAndIgnoresLateEvents) {
    auto& wallet = Get<CurrencyManager>();
    const int soft = wallet.Balance(CurrencyType::Soft);
    const int reward = Region()->WinRewardAmount();
    sdk::AdsSdk::SetRewardedVideoAvailable(true);
    const size_t mark = sdk::Analytics::Events().size();
    Views().ShowDialogPopup(SceneViewType::StateWinPopup, Region());
    StepUntilShown<StateWinPopupMediator>();
    ASSERT_NE(Win(), nullptr);
    ASSERT_TRUE(engine::ui::TapButton("RewardButton"));
    EXPECT_EQ(Get<AdsManager>().RewardedRequests(), 1);
    sdk::AdsSdk::RaiseInterstitialShowFailed(StateWinPopupMediator::RewardedPlacement);
    EXPECT_TRUE(Win()->IsShown()) << "a failed video leaves the popup open";
    sdk::AdsSdk::RaiseRewardedVideoRewarded(StateWinPopupMediator::RewardedPlacement);
    EXPECT_TRUE(Win()->IsShown()) << "no request is pending after the failure";
    ASSERT_TRUE(engine::ui::TapButton("RewardButton"));
    EXPECT_EQ(Get<AdsManager>().RewardedRequests(), 2);
    sdk::AdsSdk::RaiseRewardedVideoRewarded(StateWinPopupMediator::RewardedPlacement);
    EXPECT_FALSE(Win()->IsShown());
    sdk::AdsSdk::RaiseRewardedVideoRewarded(StateWinPopupMediator::RewardedPlacement);
    StepSeconds(1.5f);
    EXPECT_EQ(wallet.Balance(CurrencyType::Soft), soft + 2 * reward) << "the reward and one doubling";

    const auto offered = EventsSince(mark, "action", "rewarded_video_suggested");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0]["placement"], StateWinPopupMediator::RewardedPlacement);
    const auto design = EventsSince(mark, "event", "add_money_button:");
    ASSERT_EQ(design.size(), 3u) << "two requests, one reward";
    const std::string coins = ":" + std::to_string(reward) + ":";
    for (const auto& e : design)
        EXPECT_NE(e["event"].get<std::string>().find(coins), std::string::npos);
    EXPECT_TRUE(design[1]["event"].get<std::string>().ends_with(":Start"));
    EXPECT_TRUE(design[2]["event"].get<std::string>().ends_with(":Complete"));
    const auto progression = EventsSince(mark, "id", "add_money_button");
    ASSERT_EQ(progression.size(), 3u);
    EXPECT_EQ(progression[2]["status"], "Complete");
    EXPECT_EQ(progression[2]["value"], reward);
}

} // namespace
