/*
 * Opens the publisher's pages and looks up its contact values, reading the configuration at each
 * call and keeping no state of its own.
 */
#include "publisher/sdk/CoreManager.h"

#include "engine/Log.h"
#include "publisher/sdk/PublisherConfig.h"
#include "sdk/links/LinkOpener.h"

namespace Qv {

namespace {
// `what` only names the caller in the log; an empty `url` is logged and never reaches the opener.
void OpenPage(const std::string& url, const char* what) {
    if (url.empty()) {
        engine::Log::Info(std::string("CoreManager -> ") + what + " -> no address configured");
        return;
    }
    sdk::LinkOpener::Open(url);
}
} // namespace

CoreManager& CoreManager::Instance() {
    static CoreManager instance;
    return instance;
}

void CoreManager::OpenPrivacyPolicy() {
    OpenPage(PublisherConfig::Get().PrivacyPolicyUrl, "OpenPrivacyPolicy");
}

void CoreManager::OpenUserAgreementByWeb() {
    OpenPage(PublisherConfig::Get().UserAgreementUrl, "OpenUserAgreementByWeb");
}

// Keys match exactly, case included: "email" falls through to the empty text.
std::string CoreManager::getConfigKorlinValue(std::string_view key) const {
    if (key == "Email") return PublisherConfig::Get().Email;
    if (key == "IM") return PublisherConfig::Get().IM;
    return {};
}

} // namespace Qv
