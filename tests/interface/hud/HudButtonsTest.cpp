// The play screen's buttons on the real main scene: game speed, the upgrade-available icon, the settings
// toggles and the shop's region rule.
#include <gtest/gtest.h>

#include "core/balance/WeaponInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/options/PlayerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/save/SaveSystem.h"
#include "core/services/TimeManager.h"
#include "core/signals/Signals.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "core/stats/StatsHelper.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "interface/hud/HudButtons.h"
#include "support/MainSceneFixture.h"

namespace {

// Runs each test on the real scene, started from a save given as JSON. Buttons are pressed and
// views looked up by the names of their scene objects, so renaming an object in the scene breaks
// the tests that use it.
class HudButtonsTest : public MainSceneFixture {
protected:
    // Starts from a save (the upgrade tutorial done, so that its button shows) and presses Play.
    void Start(const std::string& save = R"({"DoneTutorials":[1,2]})") { PlayFromSave(save); }
    template <class V> V& ViewOn(const char* name) {
        auto* o = engine::GameObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<V>();
    }
    // A missing object counts as not shown, just like one that is inactive itself or sits under an
    // inactive parent.
    static bool Shown(const char* name) {
        auto* o = engine::GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
};

// One list of speeds and the presses on it; each case in a test of its own, so that it starts from a
// fresh process state, data folder and log, with nothing left by another case's scene.
struct GameSpeedCase {
    const char* name;
    std::vector<float> values;
    std::vector<int> stages; // after each press
    // The texts and icon flags run parallel to the stages: the test loops over the stages and
    // reads the other two at the same index, so all three lists need the same length.
    std::vector<const char*> texts;
    std::vector<bool> increased;
};

class HudGameSpeedTest : public HudButtonsTest, public ::testing::WithParamInterface<GameSpeedCase> {};

TEST_P(HudGameSpeedTest, GameSpeedStepsThroughItsListSkippingTheFirstEntryOnTheFirstPress) {
    const GameSpeedCase& c = GetParam();
    Start();
    // The list is replaced after the start, with the stage still at 0. A press moves on before it
    // shows anything, so with speeds 1 and 2 the first press gives stage 1 and the text 2, and the
    // second wraps round to stage 0.
    Get<RemoteConfigOptions>().SetTimeIncreasingValues(c.values);
    auto& view = ViewOn<TimeSpeedButtonView>("TimeSpeedButton");
    int changes = 0;
    auto connection = Get<TimeSpeedChangedSignal>().AddListener([&] { ++changes; });
    for (std::size_t i = 0; i < c.stages.size(); ++i) {
        ASSERT_TRUE(engine::ui::UiInput::TapButton("TimeSpeedButton"));
        EXPECT_EQ(Get<TimeManager>().TimeIncreasingStage(), c.stages[i]) << "press " << i;
        EXPECT_EQ(view.increasingValueText->text, c.texts[i]) << "press " << i;
        // The cases expect the increased sprite for speeds above 1 and the default one at 1. In
        // the list 1.5, 2, 1 that makes the last entry, not the first, the one with the default
        // sprite.
        EXPECT_EQ(view.inreaseIcon->sprite, c.increased[i] ? view.increasingSprite : view.defaultSprite);
    }
    // One signal for each press, even where the list has a single speed and the stage stays at 0.
    EXPECT_EQ(changes, static_cast<int>(c.stages.size()));
    if (c.values.empty()) {
        EXPECT_GE(engine::Log::CountErrors("No speed value for stage"), 1u);
    }
    // The listener holds a reference to the local counter, so it is removed before the counter
    // goes out of scope.
    connection.Disconnect();
}

// The lambda at the end turns the case name into the test name, so each name must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lists, HudGameSpeedTest,
    ::testing::Values(
        GameSpeedCase{
            "TwoSpeeds", {1.f, 2.f}, {1, 0, 1, 0}, {"2", "1", "2", "1"}, {true, false, true, false}},
        GameSpeedCase{"OneSpeed", {3.f}, {0, 0}, {"3", "3"}, {true, true}},
        // The shipped list: the icon follows the speed, not the place in the list.
        GameSpeedCase{"ShippedList",
                      {1.5f, 2.f, 1.f},
                      {1, 2, 0, 1},
                      {"2", "1", "1.5", "2"},
                      {true, false, true, true}},
        GameSpeedCase{"ThreeSpeeds",
                      {1.f, 1.5f, 2.25f},
                      {1, 2, 0, 1},
                      {"1.5", "2.25", "1", "1.5"},
                      {true, true, false, true}},
        // No list: speed 1, with an error, never a crash.
        GameSpeedCase{"NoList", {}, {0, 0}, {"1", "1"}, {false, false}}),
    [](const ::testing::TestParamInfo<GameSpeedCase>& info) { return std::string(info.param.name); });

TEST_F(HudButtonsTest, EachSpeedChangeIsReportedASecondLaterWithThePeriodSinceThePrevious) {
    Start();
    Get<RemoteConfigOptions>().SetTimeIncreasingValues({1.f, 2.f});
    engine.StepFrames(70); // the registration's report: a period of 0
    ASSERT_EQ(DesignEvents("time_change").size(), 1u);
    // The period is the last field of the event, after the final colon. The first report has no
    // earlier one to measure from, hence 0.
    EXPECT_EQ(DesignEvents("time_change")[0].substr(DesignEvents("time_change")[0].rfind(':')), ":0");
    engine.StepFrames(120);
    ASSERT_TRUE(engine::ui::UiInput::TapButton("TimeSpeedButton"));
    engine.StepFrames(70);
    const auto events = DesignEvents("time_change");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[1].find(":2:"), std::string::npos) << events[1] << ": the new speed";
    const float period = std::stof(events[1].substr(events[1].rfind(':') + 1));
    // Taking 60 frames a second, the first report falls near frame 60, the press comes at frame
    // 190 and its report near frame 250. The 190 frames between the reports are about 3.17
    // seconds.
    EXPECT_NEAR(period, 3.2f, 0.1f) << "from the first report to this one";
}

TEST_F(HudButtonsTest, ChangesWithinASecondAreReportedOnce) {
    Start();
    Get<RemoteConfigOptions>().SetTimeIncreasingValues({1.5f, 2.f, 1.f});
    // 20 frames are well under a second, so the press lands while the start-up report is still
    // waiting. It moves to stage 1, and the single report carries that speed, 2.
    engine.StepFrames(20); // before the start-up report
    ASSERT_TRUE(engine::ui::UiInput::TapButton("TimeSpeedButton"));
    engine.StepFrames(70);
    auto events = DesignEvents("time_change");
    ASSERT_EQ(events.size(), 1u) << "the start-up report and the press's would both say 2";
    EXPECT_NE(events[0].find(":2:"), std::string::npos) << events[0];
    EXPECT_EQ(events[0].substr(events[0].rfind(':')), ":0") << "still the start-up report's period";

    engine.StepFrames(60);
    ASSERT_TRUE(engine::ui::UiInput::TapButton("TimeSpeedButton"));
    engine.StepFrames(30);
    ASSERT_TRUE(engine::ui::UiInput::TapButton("TimeSpeedButton"));
    engine.StepFrames(70);
    events = DesignEvents("time_change");
    ASSERT_EQ(events.size(), 2u) << "two quick presses, one report";
    // The two presses go from 2 to 1 and on to 1.5; only the speed that stands at the end is
    // reported.
    EXPECT_NE(events[1].find(":1.5:"), std::string::npos) << events[1];
    const float period = std::stof(events[1].substr(events[1].rfind(':') + 1));
    // The value fits a wait that starts again at each press: with presses at frames 20 and 180 the
    // reports come near frames 80 and 240, and 160 frames are about 2.67 seconds.
    EXPECT_NEAR(period, 2.7f, 0.1f) << "from the first report to this one";
}

TEST_F(HudButtonsTest, TheUpgradeIconLightsOnlyWhenSomethingCanBeBought) {
    Start();
    auto& stats = Get<StatsHelper>();
    auto& save = Get<DataManager>().GetSaveInfo();
    auto& wallet = Get<CurrencyManager>();
    auto& view = ViewOn<UpgradePlayerButtonView>("UpgradePlayerButton");
    ASSERT_TRUE(Shown("UpgradePlayerButton")) << "shown once the upgrade tutorial is done";
    // Every unlocked weapon at its last level, so only the stage can light the icon.
    std::vector<SavedWeaponInfo> maxed;
    // Saved levels are indexes from 0, so the last level of a weapon is the size of its list minus
    // one.
    for (const WeaponInfo* w : Get<PlayerOptions>().Weapons)
        if (w && stats.IsWeaponUnlocked(w->Id))
            maxed.push_back({w->Id, static_cast<int>(w->Levels().size()) - 1, false});
    save.SavedWeaponInfos = maxed;
    // Both limits are read before the cases change the experience, and they serve as the exact
    // borders: the cases sit on the limit, one above it and one coin below the cost.
    const float stageXp = stats.GetNextPlayerUpgradingStageXpValue();
    const int stageCost = stats.GetCurrentPlayerLevelUpgradeCost();
    struct Case {
        float xp;
        int soft;
        bool lit;
        const char* why;
    };
    const Case cases[] = {
        {stageXp, 1000000, false, "experience equal to the stage's is not past it"},
        {stageXp + 1.f, stageCost, true, "past the stage with just the coins"},
        {stageXp + 1.f, stageCost - 1, false, "one coin short"},
        {0.f, 1000000, false, "weapons at their last level never light it"},
    };
    for (const Case& c : cases) {
        save.PlayerXp = c.xp;
        wallet.Currencies[CurrencyType::Soft] = c.soft;
        // Experience and coins are written directly, so this signal is what makes the button look
        // again. It goes out after both are set, or the icon would be judged on a mix of two
        // cases.
        Get<PlayerXpUpdatedSignal>().Dispatch();
        EXPECT_EQ(view.upgradeUnlockedIcon->activeSelf(), c.lit) << c.why;
    }
    // A weapon below its last level with the coins for the next one lights it.
    save.PlayerXp = 0.f;
    const WeaponInfo* first = nullptr;
    // Keeps the first match although the loop runs to the end. A weapon with a single level is
    // passed over, since it has no next level to buy.
    for (const WeaponInfo* w : Get<PlayerOptions>().Weapons)
        if (w && stats.IsWeaponUnlocked(w->Id) && w->Levels().size() > 1) first = first ? first : w;
    ASSERT_NE(first, nullptr);
    for (auto& s : *save.SavedWeaponInfos)
        if (s.Id == first->Id) s.Level = 0;
    // Exactly the price of the step from level 0, with experience at 0 so that the stage cannot
    // light the icon. The last case left it dark, and this time the currency signal brings the
    // change.
    wallet.Currencies[CurrencyType::Soft] = first->Levels()[0].UpradeToNextCost;
    Get<OnCurrencyAmountUpdatedSignal>().Dispatch(CurrencyType::Soft);
    EXPECT_TRUE(view.upgradeUnlockedIcon->activeSelf());
}

TEST_F(HudButtonsTest, TheUpgradeButtonWaitsForItsTutorial) {
    // The default save lists tutorials 1 and 2. Here only 1 is left out, so that is the one
    // holding the button back.
    Start(R"({"DoneTutorials":[2]})");
    EXPECT_FALSE(Shown("UpgradePlayerButton"));
}

TEST_F(HudButtonsTest, SettingTogglesFlipTheirSavedSettingAndImages) {
    Start();
    LoadMainScene(); // the toggles sit on the menu screen of a new context
    struct Case {
        const char* button;
        // A pointer to the member lets one loop check all three settings; each row must pair a
        // button with the setting it flips.
        bool SaveInfo::*setting;
    };
    const Case cases[] = {{"SoundsButton", &SaveInfo::Sounds},
                          {"MusicButton", &SaveInfo::Music},
                          {"VibrationsButton", &SaveInfo::Vibrations}};
    for (const Case& c : cases) {
        auto& save = Get<DataManager>().GetSaveInfo();
        auto& view = ViewOn<SettingToggleView>(c.button);
        ASSERT_TRUE(save.*c.setting);
        EXPECT_TRUE(view.onImage->activeSelf());
        ASSERT_TRUE(engine::ui::UiInput::TapButton(c.button));
        EXPECT_FALSE(save.*c.setting) << c.button;
        EXPECT_FALSE(view.onImage->activeSelf());
        EXPECT_TRUE(view.offImage->activeSelf());
    }
    // The save has to be written out before the scene loads again, otherwise the check after the
    // reload could meet the old settings.
    Get<DataManager>().FlushAndWait();
    LoadMainScene();
    EXPECT_FALSE(Get<DataManager>().GetSaveInfo().Music) << "kept over a restart";
    EXPECT_TRUE(ViewOn<SettingToggleView>("MusicButton").offImage->activeSelf());
}

TEST_F(HudButtonsTest, TheShopShowsFromItsRegionOn) {
    Start();
    const int from = Get<RemoteConfigOptions>().ShopShowingStateNum();
    // With 0 there would be no region below the shop's one, and the check for the hidden button
    // would have nothing to show.
    ASSERT_GT(from, 0);
    EXPECT_FALSE(Shown("ShopButton")) << "the first region is below the shop's region";
    // The regions before the shop's one won: it shows.
    std::string states;
    // Builds one save entry for each region before the shop's, with all of its waves done. If the
    // shop starts at 2, these are the regions at indexes 0 and 1, and the count of done regions
    // becomes 2.
    for (int i = 0; i < from; ++i) {
        const IEnemyState* region = Get<StatesManager>().States()[static_cast<std::size_t>(i)];
        states += std::string(i ? "," : "") + R"({"Id":")" + region->Id() + R"(","DoneWavesCount":)" +
                  std::to_string(region->WaveObjects().size()) + "}";
    }
    // Finishes the writes of the first run before the second save is put in place, so that none is
    // left to land on top of it.
    Get<DataManager>().FlushAndWait();
    Start(R"({"DoneTutorials":[1,2],"SavedStates":[)" + states + "]}");
    ASSERT_EQ(Get<StatesManager>().CurrentEnemyStateNum(), from);
    EXPECT_TRUE(Shown("ShopButton"));
}

} // namespace
