#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/JsonWriter.h"
#include "engine/TextRing.h"

namespace {

std::string Written(double value) {
    std::string out;
    engine::JsonWriter(out).Double(value);
    return out;
}

// Numbers as the dumped document has them: shortest digits that read back, ".0" on whole numbers,
// exponents past 15 digits or below 1e-4, null for what JSON cannot hold. Widened floats (the game's
// times and values) are where the shortest-digit searches of libraries disagree most.
TEST(JsonWriter, NumbersAreTheBytesOfTheDumpedDocument) {
    const double table[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 2.5, 100.0, 1e15, 1e16, 123456789012345678.0, 0.001,
                            0.0001, 1e-5, 1.5e-7, 1e21, 1e100, 1e300, 5e-324, 2.2250738585072014e-308,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                            static_cast<double>(0.1f), static_cast<double>(177.788f), static_cast<double>(967.285f),
                            static_cast<double>(16.6666f), static_cast<double>(std::numeric_limits<float>::max()),
                            static_cast<double>(std::numeric_limits<float>::min()), 1.0 / 3.0, -2.0 / 3.0,
                            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double v : table) EXPECT_EQ(Written(v), nlohmann::json(v).dump()) << v;

    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        float f;
        const auto low = static_cast<std::uint32_t>(bits);
        std::memcpy(&f, &low, sizeof f);
        const double seconds = static_cast<double>(static_cast<float>(static_cast<double>(bits % 10000000) / 1000.0));
        for (double v : {d, static_cast<double>(f), seconds}) ASSERT_EQ(Written(v), nlohmann::json(v).dump()) << v;
    }

    for (long long v : {0LL, 1LL, -1LL, 42LL, -2147483648LL, 9223372036854775807LL,
                        std::numeric_limits<long long>::min()}) {
        std::string out;
        engine::JsonWriter(out).Int(v);
        EXPECT_EQ(out, nlohmann::json(v).dump());
    }
    std::string out;
    engine::JsonWriter(out).UInt(18446744073709551615ULL);
    EXPECT_EQ(out, nlohmann::json(18446744073709551615ULL).dump());
}

// Every ASCII character (quotes, backslash, the named and the other control characters), and UTF-8
// beyond it, escaped as the dumped document escapes them; text that is not UTF-8 is refused the same way.
TEST(JsonWriter, TextsAreEscapedAsTheDumpedDocumentEscapesThem) {
    std::string all;
    for (int c = 1; c < 128; ++c) all += static_cast<char>(c);
    for (const std::string& text : {all, std::string(1, '\0'), std::string("coins \"+5\"\\n"), std::string("€ über 日本"),
                                    std::string()}) {
        std::string out;
        engine::JsonWriter(out).String(text);
        EXPECT_EQ(out, nlohmann::json(text).dump());
    }
    std::string out;
    EXPECT_THROW(engine::JsonWriter(out).String("bad \xff byte"), nlohmann::json::type_error);
}

// Objects and arrays, nested and empty, with their separators, as one dumped document, appended to what
// the string held.
TEST(JsonWriter, DocumentsAreWrittenWholeIntoTheCallersString) {
    const auto doc = nlohmann::json::parse(
        R"({"a":[1,-2,[],{},[{"b":null,"c":true,"d":false}],"x"],"e":{},"f":{"g":{"h":[0.5,1e-07]}},"i":""})");
    std::string out = "kept:";
    {
        engine::JsonWriter w(out);
        w.BeginObject();
        w.Key("a");
        w.BeginArray();
        w.Int(1);
        w.Int(-2);
        w.BeginArray();
        w.EndArray();
        w.BeginObject();
        w.EndObject();
        w.BeginArray();
        w.BeginObject();
        w.Key("b");
        w.Null();
        w.Key("c");
        w.Bool(true);
        w.Key("d");
        w.Bool(false);
        w.EndObject();
        w.EndArray();
        w.String("x");
        w.EndArray();
        w.Key("e");
        w.BeginObject();
        w.EndObject();
        w.Key("f");
        w.BeginObject();
        w.Key("g");
        w.BeginObject();
        w.Key("h");
        w.BeginArray();
        w.Double(0.5);
        w.Double(1e-7);
        w.EndArray();
        w.EndObject();
        w.EndObject();
        w.Key("i");
        w.String("");
        w.EndObject();
    }
    EXPECT_EQ(out, "kept:" + doc.dump());
}

// The ring keeps the newest lines in order with their tags across the wrap, lines longer than a slot
// whole (and a short line after a long one in the same slot), and starts empty after a clear.
TEST(TextRing, KeepsTheNewestLinesWholeAcrossTheWrap) {
    engine::TextRing ring(3, 8);
    auto lines = [&ring] {
        std::string all;
        ring.ForEach([&all](std::string_view text, std::uint8_t tag) {
            all += std::string(text) + "/" + std::to_string(tag) + " ";
        });
        return all;
    };
    EXPECT_EQ(lines(), "");
    ring.Push("one", 1);
    ring.Push("", 2);
    EXPECT_EQ(lines(), "one/1 /2 ");
    ring.Push("a much longer line", 3);
    ring.Push("exactly8", 4);
    EXPECT_EQ(lines(), "/2 a much longer line/3 exactly8/4 ");
    ring.Push("short", 5);
    ring.Push("x", 6);
    ring.Push("long again, longer than the slot", 7);
    EXPECT_EQ(ring.size(), 3u);
    EXPECT_EQ(lines(), "short/5 x/6 long again, longer than the slot/7 ");
    ring.Clear();
    EXPECT_EQ(lines(), "");
    ring.Push("after", 0);
    EXPECT_EQ(lines(), "after/0 ");
}

} // namespace
