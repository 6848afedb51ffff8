#include "core/services/HapticManager.h"

void HapticManager::Vibrate(sdk::haptics::HapticPatterns preset) const {
    if (vibrationsOn && !vibrationsOn()) return;
    sdk::haptics::Haptics::PlayPreset(preset);
}
