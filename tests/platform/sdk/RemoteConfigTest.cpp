/*
 * Checks how remote settings are loaded, when they become visible and what a caller gets if a
 * value does not fit. Loaded values stay hidden behind the caller's defaults until initialisation,
 * which comes after a delay counted in frames or at once on request. The state is static, so the
 * tests reset it at both ends.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "sdk/remote/RemoteConfig.h"
#include "support/TempDataDir.h"

namespace {

using sdk::RemoteConfig;

TEST(SdkRemoteConfig, InitialisesAfterTheDelayCountedByFramesAndRaisesTheEventOnce) {
    RemoteConfig::Reset();
    engine::Engine engine;
    ASSERT_TRUE(RemoteConfig::LoadText(R"({"I_X": 7})"));
    RemoteConfig::SetInitDelay(0.5);
    int raised = 0;
    auto c = RemoteConfig::Initialized().Connect([&] { ++raised; });
    EXPECT_EQ(RemoteConfig::GetInt("I_X", 1), 1); // not initialised: the default
    engine.StepFrames(20);                        // a third of a second at 60 frames a second
    EXPECT_FALSE(RemoteConfig::IsInitialized());
    // Forty frames are two thirds of a second, past the delay of half a second.
    engine.StepFrames(20);
    EXPECT_TRUE(RemoteConfig::IsInitialized());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(RemoteConfig::GetInt("I_X", 1), 7);
    engine.StepFrames(5);
    EXPECT_EQ(raised, 1);
    RemoteConfig::Reset();
}

TEST(SdkRemoteConfig, ValuesOfAnotherTypeGiveTheDefault) {
    RemoteConfig::Reset();
    ASSERT_TRUE(RemoteConfig::LoadText(
        R"({"B_A": true, "I_B": 2.5, "F_C": 3, "S_D": "[1]", "I_E": 99999999999, "I_F": 3.0})"));
    RemoteConfig::InitializeNow();
    EXPECT_TRUE(RemoteConfig::GetBool("B_A", false));
    // A number is read as an integer if it is whole and fits: 2.5 and 99999999999 give the
    // default, while 3.0 gives 3.
    EXPECT_EQ(RemoteConfig::GetInt("I_B", 4), 4);
    EXPECT_EQ(RemoteConfig::GetInt("I_E", 4), 4);
    EXPECT_EQ(RemoteConfig::GetInt("I_F", 4), 3);
    EXPECT_EQ(RemoteConfig::GetDouble("F_C", 0), 3.0);
    // Text that looks like a list stays text.
    EXPECT_EQ(RemoteConfig::GetString("S_D", ""), "[1]");
    EXPECT_EQ(RemoteConfig::GetBool("I_B", true), true);
    EXPECT_EQ(RemoteConfig::GetString("MISSING", "fallback"), "fallback");
    RemoteConfig::Reset();
}

TEST(SdkRemoteConfig, LoadFileRejectsUnreadableAndMalformedFiles) {
    RemoteConfig::Reset();
    TempDataDir dir;
    EXPECT_FALSE(RemoteConfig::LoadFile((dir.path / "missing.json").string()));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(dir.path / "bad.json", "{\"I_X\": "));
    EXPECT_FALSE(RemoteConfig::LoadFile((dir.path / "bad.json").string()));
    // Valid JSON, but a list has no named values, so it is refused like the broken file.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(dir.path / "list.json", "[1, 2]"));
    EXPECT_FALSE(RemoteConfig::LoadFile((dir.path / "list.json").string()));
    // One error for each of the three refused files.
    EXPECT_EQ(engine::Log::CountErrors("RemoteConfig -> LoadFile"), 3u);
    ASSERT_TRUE(engine::FileSystem::WriteAllText(dir.path / "good.json", "{\"I_X\": 3}"));
    // Earlier failures do not stop a good file from loading.
    EXPECT_TRUE(RemoteConfig::LoadFile((dir.path / "good.json").string()));
    RemoteConfig::InitializeNow();
    EXPECT_EQ(RemoteConfig::GetInt("I_X", 0), 3);
    RemoteConfig::Reset();
}

} // namespace
