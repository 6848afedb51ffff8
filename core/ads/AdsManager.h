// Where screens ask for rewarded videos by placement name. The screen that asked listens to the SDK's
// rewarded event and grants its reward there. Until the publisher layer opens real videos, a request
// reports a video that did not pay out: no event, no counter, no save.
#pragma once
#include <string>

namespace di {
class Injector;
}

class AdsManager {
public:
    void Inject(di::Injector&) {}

    void ShowRewarded(const std::string& placement);
    bool IsRewaredeAvailalble() const;

    void HideBanner();
    void ShowBanner() {}

    int RewardedRequests() const { return rewardedRequests; }

private:
    int rewardedRequests = 0;
};
