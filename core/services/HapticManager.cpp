/*
 * Asks the setting at each Vibrate call, so a change in the save counts from the next vibration.
 */
#include "core/services/HapticManager.h"

#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "di/Injector.h"

void HapticManager::Inject(di::Injector& in) {
    auto* data = in.TryGet<DataManager>();
    if (!data) return;
    // Without a loaded save, vibrations count as on.
    SetVibrationsSetting([data] { return !data->HasSaveInfo() || data->GetSaveInfo().Vibrations; });
}

void HapticManager::Vibrate(sdk::haptics::HapticPatterns preset) const {
    if (vibrationsOn && !vibrationsOn()) return;
    sdk::haptics::Haptics::PlayPreset(preset);
}
