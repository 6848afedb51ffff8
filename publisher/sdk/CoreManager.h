// The publisher SDK's core manager, as far as the game's screens use it: the privacy policy and user
// agreement pages, and the publisher's configuration values. On the desktop the pages open with the
// desktop's opener (https only) and the values come from the publisher configuration file.
#pragma once
#include <string>
#include <string_view>

namespace Qv {

class CoreManager {
public:
    static CoreManager& Instance();

    void OpenPrivacyPolicy();
    void OpenUserAgreementByWeb();
    // "Email" and "IM"; the empty text for any other key or an unset value.
    std::string getConfigKorlinValue(std::string_view key) const;
};

} // namespace Qv
