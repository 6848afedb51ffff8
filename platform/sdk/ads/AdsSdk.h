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

    // Rewarded videos: whether one is ready to show (set by a run or a test; none by default, since no
    // video can be shown here), the rewarded event with the placement of the paid-out video, and the
    // show-failed event with the placement that failed.
    static bool IsRewardedVideoAvailable();
    static void SetRewardedVideoAvailable(bool available);
    static engine::Event<const std::string&>& RewardedVideoRewarded();
    static engine::Event<const std::string&>& InterstitialShowFailed();
    static void RaiseRewardedVideoRewarded(const std::string& placement) {
        RewardedVideoRewarded().Invoke(placement);
    }
    static void RaiseInterstitialShowFailed(const std::string& placement) {
        InterstitialShowFailed().Invoke(placement);
    }
    // The banner is hidden while a popup asks for it.
    static void HideBanner();
    static bool IsBannerHidden();

    static void Reset();
};

} // namespace sdk
