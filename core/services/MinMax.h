// Editor-set ranges: a plain {min, max} pair.
#pragma once
#include <glm/vec3.hpp>

// Keeps both ends as given, neither ordered nor checked; the derived float and vector ranges start
// at 1 for both ends.
template <class T> struct MinMax {
    T min{};
    T max{};
};

struct MinMaxFloat : MinMax<float> {
    MinMaxFloat() : MinMax<float>{1.f, 1.f} {}
    MinMaxFloat(float lo, float hi) : MinMax<float>{lo, hi} {}
};

struct MinMaxVec3 : MinMax<glm::vec3> {
    MinMaxVec3() : MinMax<glm::vec3>{glm::vec3(1.f), glm::vec3(1.f)} {}
    MinMaxVec3(glm::vec3 lo, glm::vec3 hi) : MinMax<glm::vec3>{lo, hi} {}
};
