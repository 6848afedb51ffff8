/*
 * Keeps a single debugger registered and filters log lines by its switches. With none registered
 * both gates stand open, so lines logged before the first Awake are still written.
 */
#include "core/debug/Debugger.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

void Debugger::Awake() {
    // A second debugger destroys its whole object and leaves the first one registered.
    if (I && I != this) {
        engine::Destroy(&gameObject());
        return;
    }
    I = this;
    if (!gameObject().parent()) engine::DontDestroyOnLoad(&gameObject());
}

void Debugger::OnDestroy() {
    // A duplicate being destroyed must not unregister the survivor.
    if (I == this) I = nullptr;
}

void Debugger::Log(std::string_view message) {
    if (I && !I->EnableLogs) return;
    engine::Log::Info(message);
}

void Debugger::LogError(std::string_view message) {
    if (I && !I->EnableErrors) return;
    engine::Log::Error(message);
}

void Debugger::LogError(std::string_view message, const engine::GameObject* context) {
    if (I && !I->EnableErrors) return;
    if (!context) {
        engine::Log::Error(message);
        return;
    }
    std::string line(message);
    line += " (object: ";
    line += context->name();
    line += ")";
    engine::Log::Error(line);
}

void Debugger::ForceLog(std::string_view message) {
    engine::Log::Info(message);
}
