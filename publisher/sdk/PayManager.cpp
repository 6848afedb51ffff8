/*
 * Offers the publisher's more-games page only while the link opener allows its configured address.
 */
#include "publisher/sdk/PayManager.h"

#include "publisher/sdk/PublisherConfig.h"
#include "sdk/links/LinkOpener.h"

namespace Qv {

PayManager& PayManager::Instance() {
    static PayManager instance;
    return instance;
}

bool PayManager::IsMoreGameBtn() const {
    return sdk::LinkOpener::IsAllowed(PublisherConfig::Get().MoreGamesUrl);
}

// Repeats the check, so a call with a refused address does nothing.
void PayManager::OpenMoreGame() {
    if (IsMoreGameBtn()) sdk::LinkOpener::Open(PublisherConfig::Get().MoreGamesUrl);
}

} // namespace Qv
