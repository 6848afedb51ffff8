// The application as the game sees it: where its data lives, its version, frame rate and quitting.
#pragma once
#include <string>

namespace engine {

struct Application {
    static inline std::string persistentDataPath; // set by the program (--data-dir)
    static inline std::string version = "0.1.0";
    static inline int targetFrameRate = -1;       // -1: the platform default (60 headless)
    static inline bool isHeadless = true;
    static inline bool quitRequested = false;
    static inline bool isFocused = true;
    static inline std::string platform = "LinuxPlayer";

    static void Quit() { quitRequested = true; }
    // Default data folder: $XDG_DATA_HOME/ironcamp, else ~/.local/share/ironcamp.
    static std::string DefaultDataPath();
};

} // namespace engine
