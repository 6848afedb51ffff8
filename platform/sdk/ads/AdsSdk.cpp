#include "sdk/ads/AdsSdk.h"

#include <memory>

#include "engine/Log.h"

namespace sdk {
namespace {
struct State {
    std::unique_ptr<engine::Event<>> bannerLoaded = std::make_unique<engine::Event<>>();
    std::vector<std::string> preloads;
};
State& S() {
    static State state;
    return state;
}
} // namespace

engine::Event<>& AdsSdk::BannerLoaded() { return *S().bannerLoaded; }

void AdsSdk::PreloadExtraRewardedVideo(std::string_view placement) {
    S().preloads.push_back("rewarded:" + std::string(placement));
    engine::Log::Info("AdsSdk -> preload rewarded video " + std::string(placement));
}

void AdsSdk::PreloadExtraInterstitial(std::string_view placement) {
    S().preloads.push_back("interstitial:" + std::string(placement));
    engine::Log::Info("AdsSdk -> preload interstitial " + std::string(placement));
}

const std::vector<std::string>& AdsSdk::PreloadRequests() { return S().preloads; }

void AdsSdk::Reset() {
    S().bannerLoaded = std::make_unique<engine::Event<>>();
    S().preloads.clear();
}

} // namespace sdk
