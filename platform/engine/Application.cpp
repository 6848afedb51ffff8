/*
 * Picks the data folder from the environment, treating an empty variable as unset and ending at a
 * relative path.
 */
#include "engine/Application.h"

#include <cstdlib>

namespace engine {

std::string Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ironcamp";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ironcamp";
    return "./ironcamp-data";
}

} // namespace engine
