#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sdk/analytics/Analytics.h"
#include "support/TempDataDir.h"

namespace {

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
    EXPECT_EQ(Lines(first.path).size(), 2u);
}

} // namespace
