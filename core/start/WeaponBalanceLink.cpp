/*
 * Gives each weapon its balance record and filters the weapon list in one pass: the erase
 * predicate assigns the record as a side effect and returns true only for entries to drop.
 */
#include "core/start/WeaponBalanceLink.h"

#include <algorithm>

#include "core/balance/WeaponInfo.h"
#include "core/debug/Debugger.h"
#include "core/options/PlayerOptions.h"
#include "core/remote/RemoteConfigOptions.h"

namespace {
// The first match wins; the pointer leads into the given list and is null when no id fits.
const BalanceWeaponInfo* FindRecord(const std::vector<BalanceWeaponInfo>& records, const std::string& id) {
    auto it = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.Id == id; });
    return it == records.end() ? nullptr : &*it;
}
} // namespace

void LinkWeaponsToBalance(PlayerOptions& playerOptions, RemoteConfigOptions& remoteConfig) {
    const auto& records = remoteConfig.WeaponInfos();
    const auto& defaults = remoteConfig.defaultBalanceConfig.DefaultWeaponInfos();
    // Null entries go without a log. Only the pointer leaves the list; the WeaponInfo itself is
    // not deleted.
    std::erase_if(playerOptions.Weapons, [&](WeaponInfo* weapon) {
        if (!weapon) return true;
        if (const auto* record = FindRecord(records, weapon->Id)) {
            weapon->BalanceInfo = *record;
            return false;
        }
        Debugger::LogError("StartCommand -> InitDataFromRemoteConfig -> No remote weapon info for Id: " +
                           weapon->Id);
        if (const auto* record = FindRecord(defaults, weapon->Id)) {
            weapon->BalanceInfo = *record;
            return false;
        }
        Debugger::LogError("StartCommand -> InitDataFromRemoteConfig -> No balance at all for weapon " +
                           weapon->Id + ", left out");
        return true;
    });
}
