/*
 * Checks the analytics log both as lines in a file and as events kept in memory. Events are sent
 * through static calls, and the file is read back straight away, so an event must be on disk when
 * its call returns. Temporary data folders redirect the file, and a reset clears events kept from
 * earlier tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "sdk/analytics/Analytics.h"
#include "support/TempDataDir.h"

namespace {

// A missing file gives an empty list, so the checks on the number of lines catch it as well.
std::vector<std::string> Lines(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(Analytics, EachEventIsInTheFileAtOnceEvenWhenTheFileOrItsFolderChanges) {
    TempDataDir first;
    sdk::Analytics::DesignEvent("one");
    sdk::Analytics::DesignEvent("two");
    auto lines = Lines(first.path);
    ASSERT_EQ(lines.size(), 2u) << "readable while the game runs on";
    EXPECT_NE(lines[1].find("\"two\""), std::string::npos);

    std::filesystem::remove(first.path / "analytics.jsonl");
    sdk::Analytics::DesignEvent("three");
    lines = Lines(first.path);
    ASSERT_EQ(lines.size(), 1u) << "a removed log is made again";
    EXPECT_NE(lines[0].find("\"three\""), std::string::npos);

    {
        TempDataDir second;
        sdk::Analytics::LevelStarted(2);
        EXPECT_EQ(Lines(second.path).size(), 1u) << "the events follow the data folder";
    }
    sdk::Analytics::DesignEvent("four");
    // Once the inner folder is gone the events return to the first one, where "four" is appended
    // after "three" instead of replacing it.
    EXPECT_EQ(Lines(first.path).size(), 2u);
}

// A log whose last line was torn (a crash, a full disk) gets the next event on a line of its own.
TEST(Analytics, AnEventAfterATornLastLineStartsALineOfItsOwn) {
    TempDataDir folder;
    sdk::Analytics::DesignEvent("one");
    {
        TempDataDir other; // the log is opened again when the game comes back to the first folder
        sdk::Analytics::DesignEvent("elsewhere");
        // The temporary stream closes at the end of the statement, so the half line is in the file
        // before the next event. It has no line break, which is the condition under test.
        std::ofstream(folder.path / "analytics.jsonl", std::ios::app) << R"({"event":"tw)";
    }
    sdk::Analytics::DesignEvent("two");
    const auto lines = Lines(folder.path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"event":"tw)");
    // Searching backwards from position 0 can match at the start alone, so this tests how the line
    // begins.
    EXPECT_EQ(lines[2].rfind(R"({"event":"two")", 0), 0u) << lines[2];
}

// Every kind of event is the line its JSON document dumps to (members in name order, the time among
// them, floats widened to doubles), and reads back as that document.
TEST(Analytics, EachEventIsTheLineOfItsDocument) {
    TempDataDir folder;
    sdk::Analytics::Reset();
    using nlohmann::json;
    std::vector<json> expected;
    // Sets the clock and records the expected document, so it has to run before the matching event
    // is sent.
    auto at = [&expected](float time, json event) {
        engine::Time::unscaledTime = time;
        event["time"] = time;
        expected.push_back(std::move(event));
    };
    // The call below passes no value, and the event still carries 0 as a float.
    at(0.f, {{"kind", "design"}, {"event", "player_levelup:3:0:7"}, {"value", 0.f}});
    sdk::Analytics::DesignEvent("player_levelup:3:0:7");
    at(16.6666f, {{"kind", "design"}, {"event", "tab\tquote\"back\\"}, {"value", 0.1f}});
    sdk::Analytics::DesignEvent("tab\tquote\"back\\", 0.1f);
    // This value is an integer and must be written as -3, without a decimal point.
    at(177.788f, {{"kind", "progression"}, {"status", "Complete"}, {"id", "revive_button"}, {"value", -3}});
    sdk::Analytics::ProgressionEvent(sdk::ProgressionStatus::Complete, "revive_button", -3);
    at(1e-5f, {{"kind", "level_started"}, {"level", 2}});
    sdk::Analytics::LevelStarted(2);
    at(5.f, {{"kind", "level_completed"}, {"level", 2}});
    sdk::Analytics::LevelCompleted(2);
    at(12345.678f, {{"kind", "level_failed"}, {"level", 0}});
    sdk::Analytics::LevelFailed(0);
    // The call passes just the placement; the placement type is filled in as "default".
    at(1e9f, {{"kind", "ad"}, {"action", "rewarded_video_suggested"}, {"placement", "revive"}, {"placementType", "default"}});
    sdk::Analytics::RewardedVideoSuggested("revive");
    at(3.f, {{"kind", "tutorial"}, {"status", "Start"}, {"step", 1}});
    sdk::Analytics::TutorialStepStarted(1);
    at(3.f, {{"kind", "tutorial"}, {"status", "Complete"}, {"step", 1}});
    sdk::Analytics::TutorialStepCompleted(1);
    at(3.f, {{"kind", "tutorial"}, {"status", "Fail"}, {"step", 2}});
    sdk::Analytics::TutorialStepFailed(2);
    at(4.f, {{"kind", "attribution"}, {"event", "über"}});
    sdk::Analytics::AttributionEvent("über");
    at(967.285f, {{"kind", "resource"}, {"flow", "Source"}, {"currency", "Soft"}, {"amount", 2147483647},
                  {"itemType", ""}, {"itemId", ""}});
    // The flag chooses the flow: true is "Source", false is "Sink". Empty item fields are written,
    // not left out.
    sdk::Analytics::ResourceEvent(true, "Soft", 2147483647, "", "");
    at(968.f, {{"kind", "resource"}, {"flow", "Sink"}, {"currency", "Hard"}, {"amount", 50},
               {"itemType", "weapon"}, {"itemId", "Minigun"}});
    sdk::Analytics::ResourceEvent(false, "Hard", 50, "weapon", "Minigun");
    // The clock is global, so it is set back for later tests.
    engine::Time::unscaledTime = 0.f;

    const auto lines = Lines(folder.path);
    const auto kept = sdk::Analytics::Events();
    ASSERT_EQ(lines.size(), expected.size());
    ASSERT_EQ(kept.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Comparing text catches differences in member order, escaping and number format that
        // comparing documents would miss.
        EXPECT_EQ(lines[i], expected[i].dump());
        EXPECT_EQ(kept[i], expected[i]);
    }
}

// The newest 4,096 events are kept, oldest first.
TEST(Analytics, KeepsTheNewestEvents) {
    TempDataDir folder;
    sdk::Analytics::Reset();
    // Sends levels 0 to 4100, five more than are kept. Levels 0 to 4 drop out, leaving 5 at the
    // front and 4100 at the back.
    for (int i = 0; i < 4096 + 5; ++i) sdk::Analytics::LevelStarted(i);
    const auto kept = sdk::Analytics::Events();
    ASSERT_EQ(kept.size(), 4096u);
    EXPECT_EQ(kept.front()["level"], 5);
    EXPECT_EQ(kept.back()["level"], 4100);
    sdk::Analytics::Reset();
    EXPECT_TRUE(sdk::Analytics::Events().empty());
}

} // namespace
