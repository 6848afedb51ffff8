// Scene-data forms of small value types: (min, max) pairs as {"min", "max"} objects, 3-vectors as
// [x, y, z] arrays.
#pragma once
#include <glm/vec3.hpp>

#include "core/json/JsonFields.h"
#include "core/services/MinMax.h"

// Works on a copy of the current pair, so a key left out keeps its old half: (1, 5) read with
// {"max": 9} becomes (1, 9).
template <class T>
void PairField(const json::Json& s, const char* key, MinMax<T>& out, const json::Reader& r) {
    auto it = s.find(key);
    if (it == s.end()) return;
    if (!it->is_object()) {
        r.Issue(key, "expected {\"min\", \"max\"}, default kept");
        return;
    }
    MinMax<T> v = out;
    const json::Reader inner = r.Nested(key);
    json::Field(*it, "min", v.min, inner);
    json::Field(*it, "max", v.max, inner);
    out = v;
}

// All or nothing: the size is checked before any element is read, and the output is written only
// once all three numbers are read, so [0, 1] leaves the old vector whole.
inline void Vec3Field(const json::Json& s, const char* key, glm::vec3& out, const json::Reader& r) {
    auto it = s.find(key);
    if (it == s.end()) return;
    float x, y, z;
    if (!it->is_array() || it->size() != 3 || !json::ReadValue((*it)[0], x) ||
        !json::ReadValue((*it)[1], y) || !json::ReadValue((*it)[2], z)) {
        r.Issue(key, "expected [x, y, z], default kept");
        return;
    }
    out = {x, y, z};
}
