// A screen's wait for the rewarded video it asked for: the SDK's rewarded and show-failed events for
// that placement only, held as scoped connections that drop when the wait ends or the screen goes.
#pragma once
#include <functional>
#include <string>

#include "engine/Event.h"

class RewardedVideoListener {
public:
    void Listen(std::string placement, std::function<void()> onRewarded, std::function<void()> onFailed);
    void Stop();
    bool IsListening() const { return listening; }

private:
    std::string placement;
    bool listening = false;
    engine::ScopedConnection rewarded;
    engine::ScopedConnection failed;
};
