#include "core/services/RandomService.h"

#include <utility>

RandomService& RandomService::Shared() {
    static RandomService instance;
    return instance;
}

RandomService::RandomService() : generator(std::random_device{}()) {}

void RandomService::Seed(std::uint64_t seed) {
    generator.seed(seed);
}

std::uint64_t RandomService::NextBits() {
    return generator();
}

float RandomService::Value() {
    // 24 bits give every float step in [0, 1] without rounding past 1.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomService::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * Value();
}

int RandomService::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Drawn by rejection so every value is equally likely, independent of the standard library.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    do {
        bits = NextBits();
    } while (bits >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(bits % span));
}
