#include "publisher/toolkit/CallActivity.h"

#include "publisher/sdk/CoreManager.h"
#include "publisher/sdk/PublisherConfig.h"

namespace QVTOOL {

std::string CallActivity::GetEmial() {
    auto& core = Qv::CoreManager::Instance();
    // The activity's "GetEmailStoreA" / "GetEmailStoreB" answer true exactly when the contact exists.
    if (std::string email = core.getConfigKorlinValue("Email"); !email.empty())
        return Qv::PublisherConfig::Get().EmailLabel + email;
    if (std::string im = core.getConfigKorlinValue("IM"); !im.empty())
        return Qv::PublisherConfig::Get().IMLabel + im;
    return {};
}

} // namespace QVTOOL
