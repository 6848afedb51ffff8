// The one debugger component and the game's gated log: information and error lines go to the engine's
// log unless the live debugger has switched them off; ForceLog always writes.
#pragma once
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class Debugger : public engine::Component {
public:
    // The first debugger of the process; empty while none exists.
    static inline Debugger* I = nullptr;

    // Scene values; the gates read them at every call, so a change takes effect with the next line.
    bool EnableShooting = false;
    bool EnableLogs = false;
    bool EnableErrors = true;
    bool CampIgnoresHits = false;
    int LoadedStateNumber = 0;

    void Awake() override;
    void OnDestroy() override;

    static void Log(std::string_view message);
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, const engine::GameObject* context);
    static void ForceLog(std::string_view message);

    // Any other value is written in its text form.
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void Log(const T& message) {
        Log(std::string_view(ToText(message)));
    }
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void LogError(const T& message) {
        LogError(std::string_view(ToText(message)));
    }
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void ForceLog(const T& message) {
        ForceLog(std::string_view(ToText(message)));
    }

private:
    template <class T> static std::string ToText(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};
