/*
 * Checks that HapticManager asks its vibrations setting at every call and drops a preset while it
 * is off. The list of played presets is static, so it is cleared first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/services/HapticManager.h"

namespace {
using sdk::haptics::HapticPatterns;
using sdk::haptics::Haptics;

TEST(HapticManagerTest, PlaysPresetsOnlyWhileVibrationsAreOn) {
    Haptics::ClearPlayed();
    HapticManager manager;
    manager.Vibrate(HapticPatterns::LightImpact); // no setting given: the saved default is on
    bool on = true;
    // The setting reads the variable by reference, so later changes count without setting it
    // again.
    manager.SetVibrationsSetting([&] { return on; });
    manager.Vibrate(HapticPatterns::MediumImpact);
    on = false;
    manager.Vibrate(HapticPatterns::Failure);
    on = true;
    manager.Vibrate(HapticPatterns::Warning);
    EXPECT_EQ(Haptics::Played(),
              (std::vector<HapticPatterns>{HapticPatterns::LightImpact, HapticPatterns::MediumImpact,
                                           HapticPatterns::Warning}));
    EXPECT_FALSE(Haptics::IsSupported());
}

} // namespace
