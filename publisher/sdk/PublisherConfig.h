// The publisher's configuration values on the desktop, where no publisher back-end answers: read once
// from "Data/PublisherConfig" under the resources (privacy policy, user agreement and more-games pages,
// the support contacts). A missing or broken file leaves every value empty, which hides what needs it.
#pragma once
#include <string>

namespace Qv {

struct PublisherConfig {
    std::string PrivacyPolicyUrl;
    std::string UserAgreementUrl;
    std::string MoreGamesUrl;
    std::string Email;
    std::string IM;
    // What the support line puts before each contact.
    std::string EmailLabel = "客服邮箱:";
    std::string IMLabel = "客服IM:";

    static const PublisherConfig& Get();
    // Reads the file again on the next Get (tests, a reload of the assets).
    static void Reset();
    // Puts values in place of the file's (tests).
    static void Set(PublisherConfig config);
};

} // namespace Qv
