// The game's one random source. Its state is process-wide so that a seed given on the command line
// holds across context rebuilds; the context binds the shared instance so classes can inject it.
#pragma once
#include <cstdint>
#include <random>

class RandomService {
public:
    static RandomService& Shared();

    // Restarts the sequence: the same seed gives the same draws.
    void Seed(std::uint64_t seed);
    // Uniform in [min, max] (either order).
    float Range(float min, float max);
    // Uniform in [min, max); `min` when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [0, 1].
    float Value();

private:
    RandomService();
    std::uint64_t NextBits();
    std::mt19937_64 generator;
};
