// The publisher's ad panels over the game's interface: the native ad below the screen ("yuans") and the
// floating video ad, which shows only while no screen blocks it (a count of blockers, one at start).
// No publisher ad opens on the desktop; the panel keeps the states that screens change.
#pragma once

namespace QVTOOL {

enum class YUANSTYPE { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

class YuansHTPanel {
public:
    // True exactly when no blocker is left.
    static bool HTState();
    // True removes a blocker (never below 0), false adds one.
    static void HTState(bool value);
    static int HtNumber();
    static void SetYuans(bool state, YUANSTYPE type);
    static bool IsYuansShown();
    static void Reset();
};

} // namespace QVTOOL
