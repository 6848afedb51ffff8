/*
 * Checks how numbers become display text, first through single patterns and then through composite
 * strings with numbered arguments. The rounding cases lie on or near a half, where the binary
 * value alone would round the wrong way. Expected strings are compared exactly, so padding, signs
 * and dropped zeros count too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/TextFormat.h"

namespace {

using engine::ui::Format;
using engine::ui::FormatNumber;

TEST(TextFormat, NumberPatterns) {
    struct Case {
        double value;
        bool asFloat;
        const char* pattern;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {1.25, false, "0.#", "1.3"}, // half away from zero
        {-1.25, false, "0.#", "-1.3"},
        {0.45, true, "0.#", "0.5"},     // a float is read to 7 digits first: 0.45f, not 0.4499999
        {2.675, false, "0.00", "2.68"}, // a double to 15 digits
        {3.0, false, "0.##", "3"},
        {3.1, false, "0.##", "3.1"},
        {3.14159, false, "0.##", "3.14"},
        {0.996, false, "0.##", "1"},
        {-0.01, false, "0.#", "0"}, // no "-0"
        {7.0, false, "00", "07"},
        {2.5, false, "0", "3"},
        {-2.5, false, "0", "-3"},
        {1234567.0, false, "#,0", "1,234,567"},
        {0.5, false, "0%", "50%"},
        {12.5, false, "F2", "12.50"},
        {1234.5, false, "N0", "1,235"},
        {0.5, false, "#.##", ".5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        // The cast picks the float overload. The type matters because a float and a double are
        // rounded to different numbers of digits before the pattern applies.
        const std::string got = c.asFloat ? FormatNumber(static_cast<float>(c.value), c.pattern)
                                          : FormatNumber(c.value, c.pattern);
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_EQ(FormatNumber(5, "00"), "05");
    EXPECT_EQ(FormatNumber(5, "D3"), "005");
}

// No pattern, "G" and "g" show a number as its plain text, whatever its digits.
TEST(TextFormat, PlainPatterns) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const char* plain : {"", "G", "g"}) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(FormatNumber(std::int64_t{0}, plain), "0");
        EXPECT_EQ(FormatNumber(std::int64_t{1000}, plain), "1000"); // trailing zeros kept
        // The smallest 64-bit value has no positive counterpart, so code that negates first and
        // prints after would overflow.
        EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min(), plain), "-9223372036854775808");
        // The shortest text that reads back as the same value, not the longer digits of its binary
        // form.
        EXPECT_EQ(FormatNumber(0.1f, plain), "0.1");
        EXPECT_EQ(FormatNumber(-0.f, plain), "0");
        EXPECT_EQ(FormatNumber(1e20f, plain), "1e+20");
        EXPECT_EQ(FormatNumber(static_cast<float>(nan), plain), "NaN");
        EXPECT_EQ(FormatNumber(1.0 / 3.0, plain), "0.3333333333333333");
        EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), plain), "-Infinity");
    }
    EXPECT_EQ(Format("{0}/{1}", 40, 100), "40/100");
}

TEST(TextFormat, CompositeFormats) {
    EXPECT_EQ(Format("{0}", 1.5f), "1.5");
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("{0}", 3), "3");
    EXPECT_EQ(Format("{0}_{1}", "state", 2), "state_2");
    EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 1, 5, 42), "01:05:42");
    EXPECT_EQ(Format("{0:00}", 9.5f), "10"); // the nearest whole number
    // The percent sign stands outside the braces and is plain text, so 49.5 rounds to 50 and is
    // not multiplied by 100 as in the "0%" pattern.
    EXPECT_EQ(Format("Lvl {0:0.#} (+{1:0}%)", 12.34f, 49.5f), "Lvl 12.3 (+50%)");
    EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
    // The number after the comma is a minimum width: positive aligns right, negative aligns left.
    EXPECT_EQ(Format("[{0,4}|{0,-4}]", 7), "[   7|7   ]");

    engine::Log::SetEcho(false);
    // Empties the log so that the count below covers just this call.
    engine::Log::ClearBuffer();
    // A placeholder without an argument stays in the text and logs one error.
    EXPECT_EQ(Format("{0} and {1}", 1), "1 and {1}");
    EXPECT_EQ(engine::Log::CountErrors("TextFormat -> Format"), 1u);
    engine::Log::SetEcho(true);
}

} // namespace
