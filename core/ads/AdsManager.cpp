#include "core/ads/AdsManager.h"

#include "engine/Log.h"
#include "sdk/ads/AdsSdk.h"

void AdsManager::ShowRewarded(const std::string& placement) {
    engine::Log::Info("ShowRewarded>>>>>>>" + placement);
    ++rewardedRequests;
    // No ad layer opens videos yet: every request ends as a video closed without reward, which
    // changes nothing (the asking screen stays open and usable).
}

bool AdsManager::IsRewaredeAvailalble() const { return sdk::AdsSdk::IsRewardedVideoAvailable(); }

void AdsManager::HideBanner() { sdk::AdsSdk::HideBanner(); }
