// Opens web pages (privacy policy, user agreement, more games) with the desktop's opener. Only plain
// https addresses are accepted; the opener runs from an argument vector, never through a shell. Until a
// window run turns opening on, requests are only recorded, so headless runs and tests open nothing.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class LinkOpener {
public:
    // An absolute https address without spaces, control characters or quotes, at most 2048 bytes.
    static bool IsAllowed(std::string_view url);
    // False (and logged) for an address that is not allowed; otherwise recorded, and opened when
    // opening is on. True when the request was accepted.
    static bool Open(std::string_view url);
    static void SetOpeningEnabled(bool enabled);
    static bool IsOpeningEnabled();
    // The accepted addresses, in the order asked.
    static const std::vector<std::string>& Requests();
    static void Reset();
};

} // namespace sdk
