// The network check. The game plays offline, so the connection always counts as present and the
// no-connection popup is never asked for.
#pragma once

class NetworkManager {
public:
    static constexpr float delay = 2.f; // seconds between checks, should a real check be wanted

    bool HasNetworkConnection() const { return true; }
    void ShowNoConnectionIfNeeded() {}
};
