/*
 * Connects to the SDK's rewarded and show-failed events and passes on those whose placement
 * matches the one being awaited.
 */
#include "interface/popups/RewardedVideoListener.h"

#include "sdk/ads/AdsSdk.h"

void RewardedVideoListener::Listen(std::string forPlacement, std::function<void()> onRewarded,
                                   std::function<void()> onFailed) {
    // A call during a wait is ignored and the first placement and callbacks stay; Stop must come
    // before waiting for another.
    if (listening) return;
    listening = true;
    placement = std::move(forPlacement);
    rewarded = sdk::AdsSdk::RewardedVideoRewarded().Connect([this, fn = std::move(onRewarded)](const std::string& p) {
        if (p == placement) fn();
    });
    failed = sdk::AdsSdk::InterstitialShowFailed().Connect([this, fn = std::move(onFailed)](const std::string& p) {
        if (p == placement) fn();
    });
}

void RewardedVideoListener::Stop() {
    listening = false;
    rewarded.Disconnect();
    failed.Disconnect();
}
