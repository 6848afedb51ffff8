// A small reader for RIFF/WAVE files: 8, 16, 24 and 32-bit PCM and 32-bit float, mono or stereo, turned
// into interleaved 16-bit samples. Everything read is checked against the file's real size.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int channels = 0;
    int sampleRate = 0;
    std::size_t frames = 0;        // samples per channel
    std::vector<std::int16_t> pcm; // interleaved; empty when only the header was read
    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(frames) / static_cast<float>(sampleRate) : 0.f;
    }
};

// Null, with the reason in `error`, when the bytes are not a WAVE file we can play.
std::optional<WavData> ParseWav(std::span<const std::uint8_t> bytes, bool headerOnly, std::string& error);
std::optional<WavData> ReadWavFile(const std::filesystem::path& path, bool headerOnly, std::string& error);

} // namespace engine
