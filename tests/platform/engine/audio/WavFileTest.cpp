/*
 * Builds small WAV files in memory, parses them and compares samples, frame counts and error
 * texts. The same builder writes real files to a temporary directory for the clip test, which
 * checks where AudioClip takes its length from. That test redirects the shared assets directory
 * and clip cache, then puts them back.
 */
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

using namespace engine;

namespace {

// Writes a RIFF header, a LIST chunk to be skipped, the format chunk and the samples, with numbers
// in little-endian order. With the short format chunk the samples begin at byte 58, which the
// tests that cut files rely on.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits, const std::vector<std::uint8_t>& data,
                              bool extensible = false) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const std::uint32_t fmtSize = extensible ? 40 : 16;
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header. It adds the WAVE tag (4), the LIST chunk (8
    // + 6 with its pad byte), and the format and data chunks with 8 bytes of header each.
    u32(4 + 8 + fmtSize + 8 + 6 + 8 + static_cast<std::uint32_t>(data.size()));
    tag("WAVE");
    tag("LIST"); // a chunk to skip, odd-sized and padded
    // The size says 5 although 6 bytes follow, because RIFF does not count the pad byte. A reader
    // that moves on by 5 would miss the format chunk.
    u32(5);
    out.insert(out.end(), {'a', 'b', 'c', 'd', 'e', 0});
    tag("fmt ");
    u32(fmtSize);
    u16(extensible ? 0xFFFE : format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    // The extension adds 24 bytes to the basic 16: its size field (2), valid bits (2), channel
    // mask (4) and a 16-byte subformat. The real format code is in the first two bytes of the
    // subformat, since the main field holds 0xFFFE.
    if (extensible) {
        u16(22);
        u16(bits);
        u32(0);
        u16(format);
        out.insert(out.end(), 14, 0);
    }
    tag("data");
    u32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(WavFile, ReadsTheFormatsWePlay) {
    // Samples of every kind are expected as signed 16-bit values. Unsigned 8-bit is centred on 128
    // and scaled by 256, so 255 becomes 127 * 256 = 32512. 24-bit keeps its upper two bytes. A
    // frame holds one sample per channel, so the stereo case has two values but one frame.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int channels;
        std::size_t frames;
        std::vector<std::int16_t> pcm;
    } cases[] = {
        {"8-bit mono", Wav(1, 1, 8000, 8, {0, 128, 255}), 1, 3, {-32768, 0, 32512}},
        {"16-bit stereo", Wav(1, 2, 44100, 16, {0x01, 0x00, 0xff, 0xff}), 2, 1, {1, -1}},
        {"24-bit mono", Wav(1, 1, 48000, 24, {0x00, 0x34, 0x12}), 1, 1, {0x1234}},
        {"float mono",
         Wav(3, 1, 22050, 32, {0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0xbf}),
         1,
         2,
         {32767, -16383}},
        {"extensible 16-bit", Wav(1, 1, 8000, 16, {0x10, 0x00}, true), 1, 1, {16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto wav = ParseWav(c.bytes, false, error);
        ASSERT_TRUE(wav) << error;
        EXPECT_EQ(wav->channels, c.channels);
        EXPECT_EQ(wav->frames, c.frames);
        EXPECT_EQ(wav->pcm, c.pcm);
    }
}

TEST(WavFile, RejectsWhatItCannotPlay) {
    auto truncatedFormat = Wav(1, 1, 8000, 16, {});
    // The format chunk's content starts at byte 34, so 38 bytes leave 4 of its 16.
    truncatedFormat.resize(38);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"six channels", Wav(1, 6, 8000, 16, std::vector<std::uint8_t>(12)), "unsupported layout"},
        {"compressed", Wav(2, 1, 8000, 4, {0, 0}), "unsupported sample format"},
        {"cut in its format chunk", truncatedFormat, "broken format chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(ParseWav(c.bytes, false, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // A file cut short inside its samples keeps the whole frames it has.
    auto cut = Wav(1, 1, 8000, 16, std::vector<std::uint8_t>(100));
    // The 158-byte file shrinks to 107, leaving 49 bytes of samples: 24 whole 2-byte frames and an
    // odd byte that is dropped. The data chunk still claims 100.
    cut.resize(cut.size() - 51);
    std::string error;
    auto wav = ParseWav(cut, false, error);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->frames, 24u);
}

TEST(AudioClip, LengthFromTableFileOrDefault) {
    const auto previous = Resources::AssetsDir();
    const auto dir = std::filesystem::temp_directory_path() / "ironcamp-audio-clip-test";
    // Opening an output stream does not create directories, so they have to exist before the files
    // are written.
    std::filesystem::create_directories(dir / "Audio" / "Sounds");
    auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a clip is loaded from it.
        std::ofstream(dir / "Audio" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("Sounds/Coin.wav", Wav(1, 1, 1000, 16, std::vector<std::uint8_t>(500))); // 250 frames
    write("Sounds/Broken.wav", {'n', 'o', 'p', 'e'});
    Resources::SetAssetsDir(dir);
    // Clips are cached by name, so entries from an earlier directory have to go before loading
    // from this one.
    AudioClip::ClearCache();
    Log::ClearBuffer();

    auto coin = AudioClip::Load("Sounds/Coin");
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->hasFile());
    // 500 bytes are 250 16-bit frames, and at 1000 frames a second they last 0.25 s.
    EXPECT_FLOAT_EQ(coin->length(), 0.25f);
    EXPECT_EQ(AudioClip::Load("Sounds/Coin"), coin) << "cached";

    auto missing = AudioClip::Load("Sounds/Missing");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->hasFile());
    EXPECT_EQ(missing->length(), AudioClip::kDefaultLength);
    EXPECT_EQ(Log::CountErrors(), 0u) << "a missing file is only silence when nothing plays it";

    // An unreadable file still yields a clip, like a missing one, but is reported as an error.
    auto broken = AudioClip::Load("Sounds/Broken");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->hasFile());
    EXPECT_EQ(Log::CountErrors("Sounds/Broken"), 1u);

    AudioClip::SetLength("Sounds/Timed", 0.4f);
    // Changed only after the built-in default was checked above. A length set by name wins over
    // it, so Timed keeps 0.4 while Other gets 3.
    AudioClip::SetDefaultLength(3.f);
    EXPECT_FLOAT_EQ(AudioClip::Load("Sounds/Timed")->length(), 0.4f);
    EXPECT_FLOAT_EQ(AudioClip::Load("Sounds/Other")->length(), 3.f);

    // A name that climbs out of the assets directory gives null, not a silent clip as a missing
    // file does.
    EXPECT_EQ(AudioClip::Load("../../etc/passwd"), nullptr);
    EXPECT_EQ(AudioClip::Load(""), nullptr);
    EXPECT_EQ(Log::CountErrors("unsafe or empty clip name"), 2u);

    // Clips loaded from the temporary directory must not stay in the cache for later tests.
    AudioClip::ClearCache();
    Resources::SetAssetsDir(previous);
    std::filesystem::remove_all(dir);
}

} // namespace
