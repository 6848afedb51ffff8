// Process-wide values that outlive every context: the scene the game came from.
#pragma once
#include <string>

struct GlobalConfigHelper {
    // "LoadingScene" for the first entry of the process; the lost region's scene after a reload.
    static inline std::string PreviousSceneName;
    // The SDK has loaded its banner.
    static inline bool IsBannerLoaded = false;
};
