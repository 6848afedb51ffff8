// The flying currency and the gain counters on the real game's HUD.
#include <gtest/gtest.h>

#include <map>

#include "core/currency/CurrencyManager.h"
#include "core/options/CommonOptions.h"
#include "core/signals/Signals.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "interface/effects/CurrencyEffectsMediators.h"
#include "interface/effects/FlyingCurrency.h"
#include "support/BootHarness.h"

namespace {

class CurrencyEffectsTest : public BootHarness {
protected:
    FlyingCurrencyView& Flying() { return *engine.FindObjectOfType<FlyingCurrencyView>(); }
    EarnedCoinsFxView& Gain(CurrencyType type) {
        for (auto* v : engine.FindObjectsOfTypeAll<EarnedCoinsFxView>())
            if (v->currencyType == type) return *v;
        throw std::runtime_error("no gain counter");
    }
    std::vector<FlyingCurrency*> Icons() { return engine.FindObjectsOfType<FlyingCurrency>(); }
    // Steps real time; for each icon its last place before it went, and how many icons were seen.
    struct Flight {
        std::map<const FlyingCurrency*, glm::vec3> last;
        std::vector<glm::vec3> landed;
    };
    void Watch(Flight& f, float seconds) {
        const float end = engine::Time::unscaledTime + seconds;
        while (engine::Time::unscaledTime < end) {
            std::map<const FlyingCurrency*, glm::vec3> now;
            for (auto* icon : Icons())
                now[icon] = icon->transform().position();
            for (auto& [icon, at] : f.last)
                if (!now.count(icon)) f.landed.push_back(at);
            f.last = now;
            engine.StepFrames(1);
        }
    }
};

TEST_F(CurrencyEffectsTest, ABurstFliesOneIconAfterAnotherOntoItsCounter) {
    Boot();
    auto& common = Get<CommonOptions>();
    ASSERT_NE(common.SoftCurrencyIcon, nullptr) << "the HUD's counter icon is the target";
    const glm::vec3 target = common.SoftCurrencyIcon->position();
    FlyingCurrencyView& view = Flying();
    const int expected = view.AmountToRange(100);
    const int landedBefore = FlyingCurrency::LandedCount();
    Get<ShowFlyingCurrencyEffectSignal>().Dispatch(CurrencyType::Soft, 100, nullptr);
    engine.StepFrames(1);
    EXPECT_LT(static_cast<int>(Icons().size()), expected) << "one after another, not all at once";
    Flight f;
    Watch(f, 3.f);
    EXPECT_TRUE(Icons().empty());
    ASSERT_EQ(static_cast<int>(f.landed.size()), expected);
    EXPECT_EQ(FlyingCurrency::LandedCount() - landedBefore, expected) << "each flight ended on the counter";
    EXPECT_NEAR(FlyingCurrency::LastLanding().x, target.x, 1.f);
    EXPECT_NEAR(FlyingCurrency::LastLanding().y, target.y, 1.f);
    // The counter sits at the top of the screen: every icon was last seen on its way up to it.
    for (const glm::vec3& at : f.landed)
        EXPECT_GT(at.y, target.y / 2.f);
}

// The paused game (a popup) does not hold the icons: they fly on real time.
TEST_F(CurrencyEffectsTest, IconsFlyWhileTheGameIsPausedAndATicketShowsNoFace) {
    Boot();
    engine::Time::timeScale = 0.f;
    Get<ShowFlyingCurrencyEffectSignal>().Dispatch(CurrencyType::Ticket, 1, nullptr);
    engine.StepFrames(2);
    ASSERT_FALSE(Icons().empty());
    FlyingCurrency* icon = Icons().front();
    EXPECT_FALSE(icon->SoftCurrencyGo->activeSelf());
    EXPECT_FALSE(icon->HardCurrencyGo->activeSelf());
    Flight f;
    Watch(f, 3.f);
    EXPECT_TRUE(Icons().empty());
    engine::Time::timeScale = 1.f;
}

TEST_F(CurrencyEffectsTest, IconCountsFollowTheRangesAndTheFirstRangeWins) {
    Boot();
    FlyingCurrencyView& view = Flying();
    view.minAmount = 2;
    view.minAmountRange = {0, 100};
    view.midAmount = 5;
    view.midAmountRange = {50, 300};
    view.maxAmount = 9;
    const std::vector<std::pair<int, int>> cases = {{0, 2},   {75, 2},  {100, 2}, {101, 5},
                                                    {300, 5}, {301, 9}, {-1, 9}};
    for (auto [amount, icons] : cases)
        EXPECT_EQ(view.AmountToRange(amount), icons) << amount;
}

// A source above the screen's top would give a negative flight time: the icon lands at once instead.
// Stopping the sending (the mediator going) stops the burst; the icons in the air still land.
TEST_F(CurrencyEffectsTest, NoNegativeFlightAndStoppingLeavesFlyingIconsToLand) {
    Boot();
    auto* high = engine::GameObject::Create("HighSource");
    high->transform().SetPosition({100.f, 3.f * static_cast<float>(engine::Screen::height), 0.f});
    FlyingCurrencyView& view = Flying();
    view.flyTimeErrorMinMax = {-0.2f, -0.2f};
    Get<ShowFlyingCurrencyEffectSignal>().Dispatch(CurrencyType::Hard, 1000, &high->transform());
    engine.StepFrames(3);
    for (auto* icon : Icons())
        EXPECT_FALSE(icon->IsFlying()) << "landed at once";

    view.flyTimeErrorMinMax = {0.f, 0.f};
    view.sendingDelay = 0.2f;
    view.sendingDelayErrorMinMax = {0.f, 0.f};
    Flight f;
    Watch(f, 1.f);
    Get<ShowFlyingCurrencyEffectSignal>().Dispatch(CurrencyType::Soft, 1000, nullptr);
    Watch(f, 0.3f); // two icons sent
    f.landed.clear();
    const std::size_t flying = Icons().size();
    ASSERT_GE(flying, 1u);
    view.StopSending();
    EXPECT_EQ(view.SendingCount(), 0u);
    Watch(f, 2.5f);
    EXPECT_EQ(f.landed.size(), flying) << "no icon more, and those in the air landed";
}

TEST_F(CurrencyEffectsTest, GainsAreSummedIntoOneCountingText) {
    Boot();
    auto& wallet = Get<CurrencyManager>();
    EarnedCoinsFxView& soft = Gain(CurrencyType::Soft);
    EXPECT_FALSE(soft.gameObject().activeSelf());
    wallet.AddCurrencyWithFx(CurrencyType::Soft, 30, false);
    EXPECT_TRUE(soft.gameObject().activeSelf());
    engine.StepFrames(3);
    wallet.AddCurrencyWithFx(CurrencyType::Soft, 20, false);
    EXPECT_TRUE(Gain(CurrencyType::Hard).gameObject().activeSelf() == false) << "another currency's counter";
    for (int i = 0; i < 600 && soft.CurrentAddingAmount() > 0; ++i)
        engine.StepFrames(1);
    EXPECT_EQ(soft.amountText->text, "+50<sprite index=0>");
    EXPECT_GT(soft.amountText->color.a, 0.5f);
    // After the quiet time it fades out and goes.
    for (int i = 0; i < 600 && soft.gameObject().activeSelf(); ++i)
        engine.StepFrames(1);
    EXPECT_FALSE(soft.gameObject().activeSelf());
}

// Counters showing together stack; when the lower one goes, the upper one slides down onto its place.
TEST_F(CurrencyEffectsTest, ACounterSlidesDownWhenTheOneBelowGoes) {
    Boot();
    auto& wallet = Get<CurrencyManager>();
    EarnedCoinsFxView& soft = Gain(CurrencyType::Soft);
    EarnedCoinsFxView& hard = Gain(CurrencyType::Hard);
    engine::Transform* base = soft.earnCurrencySpawnPointManager->listOfMaxHeightPoints.front();
    wallet.AddCurrencyWithFx(CurrencyType::Soft, 5, false);
    EXPECT_EQ(soft.PointToTrack(), base);
    wallet.AddCurrencyWithFx(CurrencyType::Hard, 5, false);
    EXPECT_EQ(hard.PointToTrack(), soft.spawnNextCurencyPoint) << "stacked on the first";
    soft.gameObject().SetActive(false);
    EXPECT_EQ(hard.PointToTrack(), base) << "slid down";
    for (int i = 0; i < 60; ++i)
        engine.StepFrames(1);
    EXPECT_NEAR(hard.transform().position().y, base->position().y, 1.f);
}

// A counter switched off mid-count starts afresh with the next gain; a step range starting at 0 still
// counts up; a stack without a base point is named and the counter still counts where it stands.
TEST_F(CurrencyEffectsTest, MidCountDeactivationZeroStepAndAnEmptyStackDoNotStick) {
    Boot();
    auto& wallet = Get<CurrencyManager>();
    EarnedCoinsFxView& soft = Gain(CurrencyType::Soft);
    soft.increasingDelay = 0.5f;
    wallet.AddCurrencyWithFx(CurrencyType::Soft, 400, false);
    engine.StepFrames(2);
    ASSERT_TRUE(soft.IsShowing());
    soft.gameObject().SetActive(false);
    EXPECT_FALSE(soft.IsShowing());
    soft.increasingDelay = 0.f;
    soft.minMaxIncreasingStep = {0, 0};
    wallet.AddCurrencyWithFx(CurrencyType::Soft, 3, false);
    EXPECT_TRUE(soft.gameObject().activeSelf()) << "the next gain shows";
    for (int i = 0; i < 30 && soft.CurrentAddingAmount() > 0; ++i)
        engine.StepFrames(1);
    EXPECT_EQ(soft.amountText->text, "+3<sprite index=0>");

    soft.gameObject().SetActive(false);
    soft.maxAnimatedAmount = 0.f; // a scene value that would divide by zero
    soft.earnCurrencySpawnPointManager->listOfMaxHeightPoints.clear();
    wallet.AddCurrencyWithFx(CurrencyType::Soft, 4, false);
    EXPECT_EQ(engine::Log::Count("EarnedCoinsFxView -> ShowAddedCurrency -> No base point to stack on"), 1u);
    for (int i = 0; i < 30 && soft.CurrentAddingAmount() > 0; ++i)
        engine.StepFrames(1);
    EXPECT_EQ(soft.amountText->text, "+4<sprite index=0>");
    EXPECT_FLOAT_EQ(soft.fxContainer->localScale().x, soft.minMaxScale.y) << "at its largest, not NaN";
}

} // namespace
