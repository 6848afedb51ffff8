// The haptics library: preset vibration patterns. On the desktop there is no motor, so a played pattern
// is only recorded (tests and the debug log read the record).
#pragma once
#include <vector>

namespace sdk::haptics {

enum class HapticPatterns { LightImpact, MediumImpact, Warning, Failure };

class Haptics {
public:
    static void PlayPreset(HapticPatterns pattern);
    static bool IsSupported(); // false on the desktop

    static const std::vector<HapticPatterns>& Played();
    static void ClearPlayed();
};

const char* ToString(HapticPatterns pattern);

} // namespace sdk::haptics
