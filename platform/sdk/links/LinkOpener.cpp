/*
 * Checks an address, records it and, when opening is on, starts xdg-open with it. Open asks
 * IsAllowed first, adds the accepted address to the list in the shared State, and lets Spawn work
 * on that stored copy.
 */
#include "sdk/links/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace sdk {

namespace {
struct State {
    bool openingEnabled = false;
    std::vector<std::string> requests;
};
State& S() {
    static State s;
    return s;
}

constexpr std::size_t kMaxUrlLength = 2048;

void Spawn(const std::string& url) {
    std::string program = "xdg-open";
    // The list must end with a null pointer, and posix_spawnp takes char* without changing the
    // texts, hence the cast.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, not through errno; 0 means the child was started.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::Error("LinkOpener -> Open -> could not start xdg-open for " + url);
        return;
    }
    // Reaped off the main thread: some openers stay until the browser closes, and the game must not wait.
    std::thread([pid] {
        // Without this wait the ended child would stay a zombie. The pid is captured by value
        // because Spawn may return first.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}
} // namespace

bool LinkOpener::IsAllowed(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.size() > kMaxUrlLength) return false;
    if (url.substr(0, scheme.size()) != scheme) return false;
    const std::string_view rest = url.substr(scheme.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
    // Bytes from 0x7f up are refused too, so an address with non-ASCII letters must come already
    // encoded.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
            return false;
    return true;
}

bool LinkOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        std::string shown(url.substr(0, 200));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20) c = '?'; // one log line, whatever the address holds
        engine::Log::Error("LinkOpener -> Open -> refused, not a plain https address: " + shown);
        return false;
    }
    S().requests.emplace_back(url);
    if (S().openingEnabled) Spawn(S().requests.back());
    return true;
}

void LinkOpener::SetOpeningEnabled(bool enabled) {
    S().openingEnabled = enabled;
}
bool LinkOpener::IsOpeningEnabled() {
    return S().openingEnabled;
}
const std::vector<std::string>& LinkOpener::Requests() {
    return S().requests;
}

void LinkOpener::Reset() {
    S().requests.clear();
    S().openingEnabled = false;
}

} // namespace sdk
