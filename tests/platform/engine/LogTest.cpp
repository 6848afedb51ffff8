#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

// The buffer keeps the newest 20,000 lines, oldest first, also after it has wrapped around and lines
// were written over older ones of other lengths; counts and clearing see the same lines.
TEST(Log, TheBufferKeepsTheNewestLinesInOrderAcrossTheWrap) {
    engine::Log::SetEcho(false);
    engine::Log::ClearBuffer();
    const int total = 20000 + 7;
    for (int i = 0; i < total; ++i) {
        const std::string text =
            (i % 3 == 0 ? "a line long enough to leave the short-string room " : "line ") + std::to_string(i);
        if (i % 2 == 0)
            engine::Log::Error(text);
        else
            engine::Log::Info(text);
    }
    const auto entries = engine::Log::Entries();
    ASSERT_EQ(entries.size(), 20000u);
    EXPECT_EQ(entries.front().text, "line 7");
    EXPECT_EQ(entries.back().text, "line 20006");
    EXPECT_EQ(entries.back().level, engine::LogLevel::Error);
    for (std::size_t i = 1; i < entries.size(); ++i)
        ASSERT_TRUE(entries[i].text.ends_with(" " + std::to_string(i + 7))) << entries[i].text;
    std::size_t longOnes = 0;
    for (int i = 7; i < total; ++i)
        longOnes += i % 3 == 0 ? 1 : 0;
    EXPECT_EQ(engine::Log::Count("short-string room"), longOnes);
    EXPECT_EQ(engine::Log::CountErrors("line 20006"), 1u);
    EXPECT_EQ(engine::Log::CountErrors("line 20005"), 0u);

    engine::Log::ClearBuffer();
    engine::Log::Info("after");
    ASSERT_EQ(engine::Log::Entries().size(), 1u);
    EXPECT_EQ(engine::Log::Entries().front().text, "after");
    engine::Log::ClearBuffer();
    engine::Log::SetEcho(true);
}
