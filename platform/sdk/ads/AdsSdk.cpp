/*
 * Keeps the ad state in one static State, made on first use: three events, a list of preload
 * requests and two flags. The preload calls append a prefixed text and write a log line. The event
 * accessors return references into that state, and the Raise helpers of the header invoke the
 * events through them.
 */
#include "sdk/ads/AdsSdk.h"

#include <memory>

#include "engine/Log.h"

namespace sdk {
namespace {
struct State {
    // Held by pointer so that Reset can drop the listeners by putting a new event in its place.
    std::unique_ptr<engine::Event<>> bannerLoaded = std::make_unique<engine::Event<>>();
    std::vector<std::string> preloads;
    bool rewardedAvailable = false;
    bool bannerHidden = false;
    std::unique_ptr<engine::Event<const std::string&>> rewarded =
        std::make_unique<engine::Event<const std::string&>>();
    std::unique_ptr<engine::Event<const std::string&>> showFailed =
        std::make_unique<engine::Event<const std::string&>>();
};
State& S() {
    static State state;
    return state;
}
} // namespace

engine::Event<>& AdsSdk::BannerLoaded() { return *S().bannerLoaded; }

void AdsSdk::PreloadExtraRewardedVideo(std::string_view placement) {
    // A placement "shop" is kept as "rewarded:shop"; asking twice keeps two entries.
    S().preloads.push_back("rewarded:" + std::string(placement));
    engine::Log::Info("AdsSdk -> preload rewarded video " + std::string(placement));
}

void AdsSdk::PreloadExtraInterstitial(std::string_view placement) {
    S().preloads.push_back("interstitial:" + std::string(placement));
    engine::Log::Info("AdsSdk -> preload interstitial " + std::string(placement));
}

const std::vector<std::string>& AdsSdk::PreloadRequests() { return S().preloads; }

bool AdsSdk::IsRewardedVideoAvailable() { return S().rewardedAvailable; }
void AdsSdk::SetRewardedVideoAvailable(bool available) { S().rewardedAvailable = available; }
engine::Event<const std::string&>& AdsSdk::RewardedVideoRewarded() { return *S().rewarded; }
engine::Event<const std::string&>& AdsSdk::InterstitialShowFailed() { return *S().showFailed; }
void AdsSdk::HideBanner() { S().bannerHidden = true; }
bool AdsSdk::IsBannerHidden() { return S().bannerHidden; }

void AdsSdk::Reset() {
    // The old event is destroyed here, so a reference taken from BannerLoaded() earlier must be
    // fetched again after a Reset.
    S().bannerLoaded = std::make_unique<engine::Event<>>();
    S().preloads.clear();
    S().rewardedAvailable = false;
    S().bannerHidden = false;
    S().rewarded = std::make_unique<engine::Event<const std::string&>>();
    S().showFailed = std::make_unique<engine::Event<const std::string&>>();
}

} // namespace sdk
