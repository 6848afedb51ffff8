#include "publisher/toolkit/CallActivity.h"

#include "publisher/sdk/CoreManager.h"

namespace QVTOOL {

std::string CallActivity::GetEmial() {
    auto& core = Qv::CoreManager::Instance();
    // The activity's "GetEmailStoreA" / "GetEmailStoreB" answer true exactly when the contact exists.
    if (std::string email = core.getConfigKorlinValue("Email"); !email.empty()) return "客服邮箱:" + email;
    if (std::string im = core.getConfigKorlinValue("IM"); !im.empty()) return "客服IM:" + im;
    return {};
}

} // namespace QVTOOL
