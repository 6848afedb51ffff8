/*
 * Turns key names into key codes and back through one table indexed by the enum's value, searched
 * linearly by name and read directly by code.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

namespace {
// Order must match KeyCode exactly: A is 23, so entry 23 is "A". A missing name would still
// compile, leaving an empty one at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",        "Escape",  "Return",    "Space",     "Tab",        "Backspace", "BackQuote", "LeftShift",
    "LeftControl", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Alpha0",    "Alpha1",    "Alpha2",
    "Alpha3",      "Alpha4",  "Alpha5",    "Alpha6",    "Alpha7",     "Alpha8",    "Alpha9",    "A",
    "B",           "C",       "D",         "E",         "F",          "G",         "H",         "I",
    "J",           "K",       "L",         "M",         "N",          "O",         "P",         "Q",
    "R",           "S",       "T",         "U",         "V",          "W",         "X",         "Y",
    "Z",           "F1",      "F2",        "F3",        "F4",         "F5",        "F6",        "F7",
    "F8",          "F9",      "F10",       "F11",       "F12"};
} // namespace

// Matching is exact and case-sensitive; "None" gives KeyCode::None, while an unknown name gives no
// value.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    // A negative value wraps to a huge index, so the one upper check below catches it too.
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view("None");
}

} // namespace engine
