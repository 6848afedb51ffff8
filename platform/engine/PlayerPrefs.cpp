/*
 * Holds the preferences in one in-memory JSON object, filled from disk on first use and again once
 * the persistent data path differs from the one last loaded. Setters and deletes change memory and
 * mark it dirty; Save writes the whole object out, and SaveIfDirty does so only after a change.
 */
#include "engine/PlayerPrefs.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

namespace engine {
namespace {
nlohmann::json store = nlohmann::json::object();
bool loaded = false;
bool dirty = false;
std::string loadedFrom;

std::filesystem::path File() { return std::filesystem::path(Application::persistentDataPath) / "prefs.json"; }

// The flags and the empty store are set before the early returns, so a missing file counts as
// loaded and is not looked for on each call. Changes not yet saved when the path changes are
// dropped.
void EnsureLoaded() {
    if (loaded && loadedFrom == Application::persistentDataPath) return;
    loaded = true;
    dirty = false;
    loadedFrom = Application::persistentDataPath;
    store = nlohmann::json::object();
    if (Application::persistentDataPath.empty()) return;
    auto text = FileSystem::ReadAllText(File());
    if (!text) return;
    auto parsed = ParseJsonText<nlohmann::json>(*text);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("PlayerPrefs -> Load -> " + File().string() + " is not a JSON object; starting empty");
        // Moved aside so that the next Save does not write over the unreadable text.
        FileSystem::Move(File(), File().string() + ".bad");
        return;
    }
    store = std::move(parsed);
}

// The pointer leads into `store`, so use it before the key is erased or the store replaced.
const nlohmann::json* Find(std::string_view key) {
    EnsureLoaded();
    auto it = store.find(std::string(key));
    return it == store.end() ? nullptr : &*it;
}
} // namespace

int PlayerPrefs::GetInt(std::string_view key, int def) {
    auto* v = Find(key);
    return v && v->is_number_integer() ? v->get<int>() : def;
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
    auto* v = Find(key);
    return v && v->is_number_float() ? v->get<float>() : def;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    auto* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(def);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    EnsureLoaded();
    store[std::string(key)] = value;
    dirty = true;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    EnsureLoaded();
    // 2.f is dumped as 2.0, not 2, so it still passes GetFloat's type test after a reload.
    store[std::string(key)] = static_cast<double>(value);
    dirty = true;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    EnsureLoaded();
    store[std::string(key)] = std::string(value);
    dirty = true;
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    if (store.erase(std::string(key)) > 0) dirty = true;
}

void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    store = nlohmann::json::object();
    dirty = true;
}

void PlayerPrefs::Save() {
    EnsureLoaded();
    if (Application::persistentDataPath.empty()) return;
    // A failed write leaves `dirty` set, so the next SaveIfDirty tries again.
    if (FileSystem::WriteAllText(File(), store.dump(2))) dirty = false;
}

void PlayerPrefs::SaveIfDirty() {
    if (loaded && dirty) Save();
}

void PlayerPrefs::Reload() {
    loaded = false;
    dirty = false;
}

} // namespace engine
