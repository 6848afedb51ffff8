// The network check. The game plays offline, so the connection always counts as present and the
// no-connection popup is never asked for.
#pragma once

class NetworkManager {
public:
    bool HasNetworkConnection() const { return true; }
    void ShowNoConnectionIfNeeded() {}

private:
    float delay = 2.f; // seconds between checks, kept for when a real check is wanted
    bool isOpen = false;
};
