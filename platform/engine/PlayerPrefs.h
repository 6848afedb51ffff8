// Stored preferences: ints, floats and texts by key, kept in one JSON file under the persistent data
// path ("prefs.json"), written atomically at the end of a frame that changed them, on Save and on quit.
#pragma once
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
    static void SaveIfDirty();
    // Forgets what is in memory; the next read loads the file of the current data path.
    static void Reload();
};

} // namespace engine
