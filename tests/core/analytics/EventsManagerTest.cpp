#include "core/analytics/EventsManager.h"
#include "engine/Time.h"
#include "support/MainSceneFixture.h"

namespace {

class EventsManagerTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        LoadMainScene();
    }
    static std::vector<nlohmann::json> Resources() {
        std::vector<nlohmann::json> out;
        for (const auto& e : sdk::Analytics::Events())
            if (e.value("kind", "") == "resource") out.push_back(e);
        return out;
    }
};

// A coin every 1.1 s: the sum goes out with the first change more than 5 s after the first one; a change
// that names its item goes out at once.
TEST_F(EventsManagerTest, CurrencyFlowsAreSummedEveryFiveSeconds) {
    auto& events = Get<EventsManager>();
    for (int coin = 0; coin < 6; ++coin) { // at 0, 1.1, ... 5.5 s
        events.LogCurrencyFlowEvent(true, CurrencyType::Soft, 1, "", "");
        engine.StepFrames(66);
    }
    auto sent = Resources();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["amount"], 6) << "the sixth coin comes 5.5 s after the first";
    EXPECT_EQ(sent[0]["currency"], "Soft");
    EXPECT_EQ(sent[0]["flow"], "Source");

    events.LogCurrencyFlowEvent(false, CurrencyType::Hard, 5, "Offer", "starter");
    sent = Resources();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["itemId"], "starter");
    EXPECT_EQ(sent[1]["flow"], "Sink");
}

// Milestones: every fifth count is sent, as a design and as an attribution event.
TEST_F(EventsManagerTest, MilestonesEveryFifthCount) {
    auto& events = Get<EventsManager>();
    for (int i = 0; i < 4; ++i)
        events.LogClasterEvent(ClasterEventType::RV_Watched, -1);
    EXPECT_TRUE(DesignEvents("RV_watched_").empty());
    events.LogClasterEvent(ClasterEventType::RV_Watched, -1);
    EXPECT_EQ(DesignEvents("RV_watched_"), std::vector<std::string>{"RV_watched_5"});
    events.LogClasterEvent(ClasterEventType::LevelAchieved, 10);
    EXPECT_EQ(DesignEvents("Level_achieved_"), std::vector<std::string>{"Level_achieved_10"});
    int attribution = 0;
    for (const auto& e : sdk::Analytics::Events())
        attribution += e.value("kind", "") == "attribution";
    EXPECT_EQ(attribution, 2);
}

} // namespace
