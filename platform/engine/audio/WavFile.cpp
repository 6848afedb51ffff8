/*
 * Walks the chunks of a WAVE file held in memory and converts its samples to 16-bit values.
 * ReadWavFile loads the whole file and hands the bytes to ParseWav, which takes the layout from
 * the format chunk and finishes at the first data chunk, so the format has to come first. A
 * header-only call runs the same checks and counts the frames but converts no samples. A failure
 * returns an empty optional with the reason in `error`, which a success leaves untouched.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Built byte by byte, so neither the machine's byte order nor the alignment of p matters. The
// caller makes sure that four bytes are there.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Wider integers keep their top 16 bits, which in little-endian data are the last two bytes:
// offset 1 of three, offset 2 of four.
std::int16_t Sample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        const std::uint32_t raw = U32(p);
        std::memcpy(&f, &raw, sizeof f);
        if (!(f == f)) f = 0.f; // NaN
        // Clamping first keeps the cast in range: 1.5 becomes 32767 and -0.5 becomes -16383.
        return static_cast<std::int16_t>(std::clamp(f, -1.f, 1.f) * 32767.f);
    }
    switch (bits) {
    case 8:
        // 8-bit samples are unsigned around 128: 0 gives -32768, 128 gives 0 and 255 gives 32512.
        return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
    case 16:
        return static_cast<std::int16_t>(U16(p));
    case 24:
        return static_cast<std::int16_t>(U16(p + 1));
    default:
        return static_cast<std::int16_t>(U16(p + 2)); // 32-bit integer
    }
}

} // namespace

std::optional<WavData> ParseWav(std::span<const std::uint8_t> bytes, bool headerOnly, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t size = U32(chunk + 4);
        const std::size_t body = pos + 8;
        // The loop condition left room for the chunk header, so this cannot wrap below zero.
        const std::size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                error = "broken format chunk";
                return std::nullopt;
            }
            const std::uint8_t* f = bytes.data() + body;
            format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kExtensible && size >= 26) format = U16(f + 24); // the sub-format's first field
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data before the format chunk";
                return std::nullopt;
            }
            const bool isFloat = format == kFloat;
            if ((format != kPcm && !isFloat) || (isFloat && bits != 32)) {
                error = "unsupported sample format " + std::to_string(format) + " at " +
                        std::to_string(bits) + " bits";
                return std::nullopt;
            }
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
                error = "unsupported sample size " + std::to_string(bits);
                return std::nullopt;
            }
            // The block size must match exactly, 4 for 16-bit stereo. Past this check it is not
            // zero, so the frame count can divide by it.
            if (channels < 1 || channels > 2 || rate == 0 || blockAlign != channels * (bits / 8)) {
                error = "unsupported layout: " + std::to_string(channels) + " channels at " +
                        std::to_string(rate) + " Hz";
                return std::nullopt;
            }
            const std::size_t length = std::min(size, available); // a truncated file keeps what it has
            WavData out;
            out.channels = channels;
            out.sampleRate = static_cast<int>(rate);
            // A partial frame at the end is dropped: 10 bytes at 4 per frame make 2 frames.
            out.frames = length / blockAlign;
            if (!headerOnly) {
                const int step = bits / 8;
                out.pcm.resize(out.frames * channels);
                const std::uint8_t* s = bytes.data() + body;
                for (std::size_t i = 0; i < out.pcm.size(); ++i)
                    out.pcm[i] = Sample(s + i * step, bits, isFloat);
            }
            return out;
        }
        if (size > available) break;
        pos = body + size + (size & 1); // chunks are padded to an even size
    }
    error = "no audio data";
    return std::nullopt;
}

std::optional<WavData> ReadWavFile(const std::filesystem::path& path, bool headerOnly, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    // The extra parentheses keep this from being read as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseWav(bytes, headerOnly, error);
}

} // namespace engine
