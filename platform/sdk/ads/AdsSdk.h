// The ad side of the analytics / ad-mediation stand-in: the banner-loaded event and the extra preloads
// asked for at start-up. Nothing is shown; requests are remembered so that runs and tests can see them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace sdk {

class AdsSdk {
public:
    static engine::Event<>& BannerLoaded();
    static void RaiseBannerLoaded() { BannerLoaded().Invoke(); }
    static void PreloadExtraRewardedVideo(std::string_view placement);
    static void PreloadExtraInterstitial(std::string_view placement);
    // "rewarded:<placement>" and "interstitial:<placement>", in the order asked.
    static const std::vector<std::string>& PreloadRequests();
    static void Reset();
};

} // namespace sdk
