// Vibration: plays a preset pattern of the haptics library while the player's vibration setting is on.
#pragma once
#include <functional>

#include "sdk/haptics/Haptics.h"

namespace di {
class Injector;
}

class HapticManager {
public:
    void Inject(di::Injector& in);
    // Reads the saved vibration setting; until one is given, vibrations count as on (the saved default).
    void SetVibrationsSetting(std::function<bool()> isOn) { vibrationsOn = std::move(isOn); }

    void Vibrate(sdk::haptics::HapticPatterns preset) const;

private:
    std::function<bool()> vibrationsOn;
};
