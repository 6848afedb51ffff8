// The rewarded-coins button of the real HUD: the cycle and its growing amount, one video request at a
// time with handlers that go with it, tickets in place of a video, and the per-region list's end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/ads/AdsManager.h"
#include "core/currency/CurrencyManager.h"
#include "core/signals/Signals.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "interface/hud/RewardedCoinsButton.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/remote/RemoteConfig.h"
#include "support/MainSceneFixture.h"

namespace {

constexpr const char* kPlacement = RewardedCoinsButtonMediator::RewardedCoinsAdName;

class RewardedCoinsButtonTest : public MainSceneFixture {
protected:
    // Remote values for the button, then the scene on a save and Play.
    void Start(double delay, double showTime, bool inflation, const std::string& infos,
               const std::string& save = R"({"DoneTutorials":[1,2]})") {
        Start(std::to_string(delay), std::to_string(showTime), inflation, infos, save);
    }
    // The waits as remote JSON texts.
    void Start(const std::string& delay, const std::string& showTime, bool inflation, const std::string& infos,
               const std::string& save = R"({"DoneTutorials":[1,2]})") {
        sdk::AdsSdk::Reset();
        sdk::RemoteConfig::SetValue("F_COINS_BUTTON_SHOWING_DELAY", delay);
        sdk::RemoteConfig::SetValue("F_COINS_BUTTON_SHOWING_TIME", showTime);
        sdk::RemoteConfig::SetValue("B_COINS_RV_INFLATION", inflation ? "true" : "false");
        sdk::RemoteConfig::SetValue("S_COINS_BUTTON_STATE_INFOS", nlohmann::json(infos).dump());
        PlayFromSave(save);
        auto views = engine.FindObjectsOfTypeAll<RewardedCoinsButtonView>(); // hidden ones too
        ASSERT_EQ(views.size(), 1u);
        view = views.front();
        mediator = view->gameObject().GetComponent<RewardedCoinsButtonMediator>();
        ASSERT_NE(mediator, nullptr);
        // Registered before the remote configuration was ready: the button sets itself up 2 s later.
        StepSeconds(2.f);
    }
    bool Shown() const { return view->gameObject().activeSelf(); }
    std::string Amount() const { return view->amountText->text; }
    void StepSeconds(float s) { engine.StepFrames(static_cast<int>(s * 60.f + 0.5f)); }
    int Soft() { return Get<CurrencyManager>().Balance(CurrencyType::Soft); }

    RewardedCoinsButtonView* view = nullptr;
    RewardedCoinsButtonMediator* mediator = nullptr;
};

const std::string kRange =
    R"([{"StateId":"state_1","CoinsMinMaxRange":{"X":100,"Y":300},"StateIncrement":50}])";

TEST_F(RewardedCoinsButtonTest, AppearancesGrowTheAmountUntilItsCapAndAClaimStartsOver) {
    Start(1.0, 1.0, true, kRange);
    ASSERT_FALSE(mediator->IsButtonAlwaysShowing());
    EXPECT_FALSE(Shown()) << "hidden during the first delay";
    std::vector<std::string> offered;
    StepSeconds(1.5f); // the middle of the first appearance
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Shown()) << "appearance " << i;
        offered.push_back(Amount());
        StepSeconds(2.f); // the middle of the next one
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"+100", "+150", "+200", "+250", "+300", "+300"}));
    ASSERT_TRUE(Shown());
    const int before = Soft();
    ASSERT_TRUE(engine::ui::UiInput::TapButton("RewardedCoinsButton"));
    EXPECT_FALSE(Shown()) << "a click hides it until the video ends";
    EXPECT_FALSE(engine::ui::UiInput::TapButton("RewardedCoinsButton")) << "nothing left to tap twice";
    sdk::AdsSdk::RaiseRewardedVideoRewarded(kPlacement);
    EXPECT_EQ(Soft(), before + 300) << "the amount shown is the amount paid";
    EXPECT_FALSE(mediator->IsRequestPending());
    sdk::AdsSdk::RaiseRewardedVideoRewarded(kPlacement);
    EXPECT_EQ(Soft(), before + 300) << "the handlers went with the request";
    StepSeconds(1.5f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Amount(), "+100") << "a claim brings the amount back";
}

TEST_F(RewardedCoinsButtonTest, AlwaysShownButtonAsksForOneVideoAtATimeAndHearsOnlyItsOwn) {
    Start(0.0, 1.0, false, kRange);
    ASSERT_TRUE(mediator->IsButtonAlwaysShowing());
    StepSeconds(0.5f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Amount(), "+100") << "the scene's default amount without inflation";
    const int before = Soft();
    auto& ads = Get<AdsManager>();
    const int requests = ads.RewardedRequests();
    ASSERT_TRUE(engine::ui::UiInput::TapButton("RewardedCoinsButton"));
    ASSERT_TRUE(engine::ui::UiInput::TapButton("RewardedCoinsButton"));
    EXPECT_EQ(ads.RewardedRequests(), requests + 1) << "a double tap asks once";
    sdk::AdsSdk::RaiseRewardedVideoRewarded("some_other_placement");
    EXPECT_EQ(Soft(), before) << "another screen's video pays nothing here";
    sdk::AdsSdk::RaiseRewardedVideoRewarded(kPlacement);
    sdk::AdsSdk::RaiseRewardedVideoRewarded(kPlacement);
    EXPECT_EQ(Soft(), before + 100) << "paid once";
    EXPECT_TRUE(Shown()) << "it stays";

    // A failed video frees the button for the next request and pays nothing.
    ASSERT_TRUE(engine::ui::UiInput::TapButton("RewardedCoinsButton"));
    sdk::AdsSdk::RaiseInterstitialShowFailed(kPlacement);
    EXPECT_FALSE(mediator->IsRequestPending());
    EXPECT_EQ(Soft(), before + 100);
    // A later change of the remote delay does not switch the mode.
    sdk::RemoteConfig::SetValue("F_COINS_BUTTON_SHOWING_DELAY", "30");
    EXPECT_TRUE(mediator->IsButtonAlwaysShowing());
}

TEST_F(RewardedCoinsButtonTest, ShortCyclesNeverLoseAnAppearanceToTheLastFadeOut) {
    // A delay shorter than the fade: the fade-out of one appearance, left running, would end in the
    // middle of the next one and hide it.
    Start(1.0, 1.0, true, kRange);
    view->fadeTime = 1.5f;
    StepSeconds(1.9f); // late in the first appearance (1 .. 2)
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Shown()) << "appearance " << i;
        StepSeconds(2.f); // the same moment of the next one
    }
}

TEST_F(RewardedCoinsButtonTest, HostileRemoteWaitsAreLoggedAndTheScenesWaitsUsed) {
    struct Case {
        const char* delay;
        const char* showTime;
    };
    for (const Case& c : {Case{"0", "0"}, Case{"-5", "-5"}, Case{"1e-9", "1e-9"}, Case{"1e300", "0.5"}}) {
        SCOPED_TRACE(std::string(c.delay) + " / " + c.showTime);
        engine::Log::ClearBuffer();
        Start(c.delay, c.showTime, true, kRange);
        EXPECT_FALSE(mediator->IsButtonAlwaysShowing());
        // The scene's minute-long waits: hidden through the first delay, not flickering every frame.
        int changes = 0;
        bool was = Shown();
        for (int i = 0; i < 300; ++i) {
            engine.StepFrames(1);
            changes += Shown() != was;
            was = Shown();
        }
        EXPECT_EQ(changes, 0);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(engine::Log::CountErrors("F_COINS_BUTTON_SHOWING_DELAY"), 1u);
        EXPECT_EQ(engine::Log::CountErrors("F_COINS_BUTTON_SHOWING_TIME"), 1u);
    }
}

TEST_F(RewardedCoinsButtonTest, TicketsBuyTheCoinsWithoutAVideo) {
    sdk::RemoteConfig::SetValue("B_ENABLE_TOKENS", "true");
    Start(0.0, 1.0, false, kRange, R"({"DoneTutorials":[1,2],"TicketCount":1})");
    StepSeconds(0.5f);
    ASSERT_TRUE(view->ticketsIcon->activeSelf());
    EXPECT_FALSE(view->adIcon->activeSelf());
    const int requests = Get<AdsManager>().RewardedRequests();
    const int before = Soft();
    ASSERT_TRUE(engine::ui::UiInput::TapButton("RewardedCoinsButton"));
    EXPECT_EQ(Get<CurrencyManager>().Balance(CurrencyType::Ticket), 0) << "all of them";
    EXPECT_EQ(Soft(), before + 100);
    EXPECT_EQ(Get<AdsManager>().RewardedRequests(), requests);
}

TEST_F(RewardedCoinsButtonTest, RegionsPastTheListTakeItsLastEntry) {
    // The first region won: the current enemy region is number 1, past a one-entry list.
    std::string save;
    {
        Start(60.0, 60.0, true, kRange);
        const IEnemyState* first = Get<StatesManager>().States()[0];
        save = R"({"DoneTutorials":[1,2],"SavedStates":[{"Id":")" + first->Id() + R"(","DoneWavesCount":)" +
               std::to_string(first->WaveObjects().size()) + "}]}";
    }
    Start(60.0, 60.0, true, kRange, save);
    ASSERT_EQ(Get<StatesManager>().CurrentEnemyStateNum(), 1);
    EXPECT_EQ(mediator->RewardedButtonCoinsAmount(), 100);
    Start(60.0, 60.0, true, "[]", save);
    EXPECT_EQ(mediator->RewardedButtonCoinsAmount(), 100) << "no list: the scene's default amount";
}

} // namespace

// While an appearance fades out its index has already moved on: a tap then would pay more than the
// button shows, so a fading button takes no taps.
TEST_F(RewardedCoinsButtonTest, AFadingOutButtonTakesNoTapAndNeverPaysOtherThanItShows) {
    Start(1.0, 1.0, true, kRange);
    StepSeconds(1.5f); // the middle of the first appearance
    ASSERT_EQ(Amount(), "+100");
    StepSeconds(0.6f); // the appearance is over: its fade-out (0.3 s) runs
    ASSERT_TRUE(Shown()) << "still fading";
    EXPECT_FALSE(engine::ui::UiInput::TapButton("RewardedCoinsButton"));
    EXPECT_FALSE(mediator->IsRequestPending());
    StepSeconds(1.f); // the next appearance takes taps again
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Amount(), "+150");
    const int before = Soft();
    ASSERT_TRUE(engine::ui::UiInput::TapButton("RewardedCoinsButton"));
    sdk::AdsSdk::RaiseRewardedVideoRewarded(kPlacement);
    EXPECT_EQ(Soft(), before + 150);
}
