// Four floats worked on side by side. Each lane does exactly the arithmetic of one component of a
// glm vector, in the same order, so a formula written on lanes gives the same floats, to the bit, as
// the one written on glm vectors, in about a quarter of the instructions (glm does one component at a
// time here).
#pragma once
#include <cstring>

#include <glm/glm.hpp>

namespace engine::lanes {

using Lanes = float __attribute__((vector_size(16)));

inline Lanes Load(const glm::vec4& v) {
    Lanes l;
    std::memcpy(&l, &v, sizeof l);
    return l;
}
inline Lanes Load(const glm::vec3& v, float w = 0.f) {
    return Lanes{v.x, v.y, v.z, w};
}
inline void Store(glm::vec4& to, Lanes l) {
    std::memcpy(&to, &l, sizeof l);
}
inline glm::vec3 Vec3(Lanes l) {
    return {l[0], l[1], l[2]};
}

// glm::vec3(m * glm::vec4(point, 1)): the columns weighted and summed in pairs, as glm sums them.
inline glm::vec3 ApplyToPoint(const glm::mat4& m, const glm::vec3& point) {
    return Vec3((Load(m[0]) * point.x + Load(m[1]) * point.y) + (Load(m[2]) * point.z + Load(m[3])));
}

} // namespace engine::lanes

namespace engine {
// Whether two values hold the same bits: the test for "what a result was made from has not changed"
// (unlike ==, it tells -0 from 0, and a NaN matches itself).
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace engine
