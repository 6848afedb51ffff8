// Reading the interface's own sections of the scene data: a value keeps its default when its key is
// missing, and a value of the wrong shape is logged with its key and keeps it too.
#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/json/JsonFields.h"
#include "engine/Log.h"

namespace scene_data {

struct Where {
    std::string owner; // the reader, e.g. "TutorialScene"
    std::string file;
    std::string path; // the key path of the object being read, e.g. "Tutorials.HintArrow"

    Where Nested(const std::string& key) const { return {owner, file, path + "." + key}; }
    void Bad(const std::string& key) const {
        engine::Log::Error(owner + " -> " + file + " -> bad value at " + path + "." + key +
                           "; using its default");
    }
};

template <class T> void Value(const json::Json& j, const char* key, T& out, const Where& where) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        out = it->get<T>();
    } catch (const json::Json::exception&) {
        where.Bad(key);
    }
}

// [x, z] on the ground, or [x, y, z].
inline std::optional<glm::vec3> Point(const json::Json& v) {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) return std::nullopt;
    for (auto& n : v)
        if (!n.is_number()) return std::nullopt;
    if (v.size() == 2) return glm::vec3(v[0].get<float>(), 0.f, v[1].get<float>());
    return glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

// [x, y].
inline void Vec2(const json::Json& j, const char* key, glm::vec2& out, const Where& where) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    else
        where.Bad(key);
}

inline const json::Json& Section(const json::Json& j, const char* key) {
    static const json::Json empty = json::Json::object();
    if (!j.is_object()) return empty;
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}

} // namespace scene_data
