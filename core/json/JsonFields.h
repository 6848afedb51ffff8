// Tolerant reading and ordered writing of records that travel as JSON. Reading keeps a member's current
// value when its key is missing, and when the value has the wrong type or names no enumeration member
// (each such problem is noted in `issues`, so the caller can log one clear line); a null list becomes
// empty. Writing keeps the members in their declared order.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/JsonWriter.h"

namespace json {

using Json = nlohmann::ordered_json;

// Highest member value of an enumeration whose members run 0 ... max; specialised next to each one.
template <class E> struct EnumRange;

struct Reader {
    std::vector<std::string>* issues = nullptr;
    std::string where; // the path of the record being read, for the issue texts

    void Issue(const std::string& key, const std::string& what) const {
        if (issues) issues->push_back((where.empty() ? key : where + "." + key) + ": " + what);
    }
    Reader Nested(const std::string& key) const {
        return Reader{issues, where.empty() ? key : where + "." + key};
    }
};

// Records provide: void Read(const Json&, T&, const Reader&) and Json Write(const T&) as free functions
// found by argument-dependent lookup (here: the global namespace).

bool ReadValue(const Json& v, bool& out);
bool ReadValue(const Json& v, int& out);
bool ReadValue(const Json& v, float& out);
bool ReadValue(const Json& v, double& out);
bool ReadValue(const Json& v, std::string& out); // null reads as the empty text

template <class E>
requires std::is_enum_v<E>
bool ReadValue(const Json& v, E& out) {
    int n = 0;
    if (!ReadValue(v, n) || n < 0 || n > static_cast<int>(EnumRange<E>::max)) return false;
    out = static_cast<E>(n);
    return true;
}

template <class T>
concept JsonRecord = requires(const Json& j, T& t, const Reader& r) {
    Read(j, t, r);
};

template <class T> void Field(const Json& obj, const char* key, T& out, const Reader& r);
template <class T> void FieldValue(const Json& v, const char* key, T& out, const Reader& r);

template <class T>
void ReadList(const Json& v, std::vector<T>& out, const Reader& r, const std::string& key) {
    out.clear();
    if (v.is_null()) {
        r.Issue(key, "null list, read as empty");
        return;
    }
    if (!v.is_array()) {
        r.Issue(key, "expected a list");
        return;
    }
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string itemKey = key + "[" + std::to_string(i) + "]";
        if constexpr (JsonRecord<T>) {
            T item{};
            if (!v[i].is_object()) {
                r.Issue(itemKey, "expected an object");
                continue;
            }
            Read(v[i], item, r.Nested(itemKey));
            out.push_back(std::move(item));
        } else {
            T item{};
            if (ReadValue(v[i], item))
                out.push_back(std::move(item));
            else
                r.Issue(itemKey, "wrong type or unknown value, dropped");
        }
    }
}

// Reads the value found under `key` (already looked up) into `out`.
template <class T> void FieldValue(const Json& v, const char* key, T& out, const Reader& r) {
    if constexpr (JsonRecord<T>) {
        if (v.is_object())
            Read(v, out, r.Nested(key));
        else if (!v.is_null())
            r.Issue(key, "expected an object, default kept");
        else
            out = T{};
    } else if constexpr (requires {
                             typename T::value_type;
                             out.push_back(std::declval<typename T::value_type>());
                         } &&
                         !std::is_same_v<T, std::string>) {
        T fresh = out;
        ReadList(v, fresh, r, key);
        out = std::move(fresh);
    } else {
        if (!ReadValue(v, out)) r.Issue(key, "wrong type or unknown value, default kept");
    }
}

template <class T> void Field(const Json& obj, const char* key, T& out, const Reader& r) {
    auto it = obj.find(key);
    if (it != obj.end()) FieldValue(*it, key, out, r);
}

// An optional member: null reads as empty (no value); used where null means "still to be made".
template <class T> void Field(const Json& obj, const char* key, std::optional<T>& out, const Reader& r) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_null()) {
        out.reset();
        return;
    }
    // A list of the wrong type reads as null too, so that it is made again rather than left empty.
    if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
        if (!it->is_array()) {
            r.Issue(key, "expected a list, made again");
            out.reset();
            return;
        }
    }
    T value = out.value_or(T{});
    FieldValue(*it, key, value, r);
    out = std::move(value);
}

// A map keyed by enumeration member names (`names` lists them by value).
template <class E, class V>
void EnumMapField(const Json& obj, const char* key, std::map<E, V>& out,
                  const std::vector<const char*>& names, const Reader& r) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    out.clear();
    if (it->is_null()) {
        r.Issue(key, "null map, read as empty");
        return;
    }
    if (!it->is_object()) {
        r.Issue(key, "expected an object");
        return;
    }
    for (auto& [name, value] : it->items()) {
        int index = -1;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (name == names[i]) index = static_cast<int>(i);
        V v{};
        if (index < 0)
            r.Issue(std::string(key) + "." + name, "unknown key, dropped");
        else if (!ReadValue(value, v))
            r.Issue(std::string(key) + "." + name, "wrong type, dropped");
        else
            out[static_cast<E>(index)] = v;
    }
}

// Writing.
inline Json WriteValue(bool v) {
    return v;
}
inline Json WriteValue(int v) {
    return v;
}
inline Json WriteValue(float v) {
    return static_cast<double>(v);
}
inline Json WriteValue(double v) {
    return v;
}
inline Json WriteValue(const std::string& v) {
    return v;
}
template <class E>
requires std::is_enum_v<E> Json WriteValue(E v) {
    return static_cast<int>(v);
}
template <class T>
requires requires(const T& t) {
    Write(t);
}
Json WriteValue(const T& v) {
    return Write(v);
}
template <class T> Json WriteValue(const std::vector<T>& list) {
    Json out = Json::array();
    for (auto& item : list)
        out.push_back(WriteValue(item));
    return out;
}
template <class T> Json WriteValue(const std::optional<T>& v) {
    return v ? WriteValue(*v) : Json(nullptr);
}

// Writing straight into text, the same bytes as dumping what WriteValue builds (the same rules: floats as
// doubles, enumerations as numbers, null for an empty optional). Records provide
// void Emit(engine::JsonWriter&, const T&) beside their Write.
inline void Emit(engine::JsonWriter& w, bool v) {
    w.Bool(v);
}
inline void Emit(engine::JsonWriter& w, int v) {
    w.Int(v);
}
inline void Emit(engine::JsonWriter& w, float v) {
    w.Double(static_cast<double>(v));
}
inline void Emit(engine::JsonWriter& w, double v) {
    w.Double(v);
}
inline void Emit(engine::JsonWriter& w, const std::string& v) {
    w.String(v);
}
template <class E>
requires std::is_enum_v<E>
void Emit(engine::JsonWriter& w, E v) {
    w.Int(static_cast<int>(v));
}
template <class T> void Emit(engine::JsonWriter& w, const std::vector<T>& list) {
    w.BeginArray();
    for (auto& item : list) Emit(w, item);
    w.EndArray();
}
template <class T> void Emit(engine::JsonWriter& w, const std::optional<T>& v) {
    if (v)
        Emit(w, *v);
    else
        w.Null();
}
// A member: its key, then its value.
template <class T> void EmitMember(engine::JsonWriter& w, std::string_view key, const T& v) {
    w.Key(key);
    Emit(w, v);
}

} // namespace json
