/*
 * Collects the figures shown for a tower kind, from a template path or from a tower already built.
 * Both routes copy the view's own values first and then look up the balance by the id just copied,
 * so that order matters. A path with no template, or a template with no tower view, returns the
 * defaults with found still false.
 */
#include "battle/towers/TowerTemplateStats.h"

#include <algorithm>

#include "battle/towers/BaseTowerView.h"
#include "core/debug/Debugger.h"
#include "core/remote/RemoteConfigOptions.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace {

// A missing entry is logged and leaves damage and fire rate at 0. A missing bullet costs only the
// damage, since the rate is set before that lookup. Neither case clears found.
void ReadBalance(TowerTemplateStats& out, const RemoteConfigOptions& remote) {
    const auto& entries = remote.TowerInfos();
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [&](const BalanceTowerInfo& e) { return e.Id == out.balanceInfoId; });
    if (entry == entries.end()) {
        Debugger::LogError("ReadTowerTemplate -> No balance info for tower id: " + out.balanceInfoId);
        return;
    }
    // A reload of 0.5 seconds gives 2 shots a second; zero or less gives 0 instead of a division
    // by zero.
    out.fireRate = entry->ReloadTime > 0.f ? 1.f / entry->ReloadTime : 0.f;
    if (entry->DamageType != TowerDamageType::Bullet) {
        out.damage = entry->Damage;
        return;
    }
    const auto& bullets = remote.BulletInfos();
    auto bullet = std::find_if(bullets.begin(), bullets.end(),
                               [&](const BalanceBulletInfo& b) { return b.Id == entry->BulletId; });
    if (bullet == bullets.end())
        Debugger::LogError("ReadTowerTemplate -> No bullet info for id: " + entry->BulletId);
    else
        out.damage = bullet->AppliedDamage;
}

TowerTemplateStats ViewStats(const BaseTowerView& view) {
    TowerTemplateStats out;
    out.found = true;
    out.balanceInfoId = view.balanceInfoId;
    out.typeIcon = view.towerTypeIcon;
    out.typeBackIcon = view.towerTypeBackIcon;
    out.dps = view.GetDPS();
    return out;
}

} // namespace

TowerTemplateStats ReadTowerTemplate(const std::string& path, const RemoteConfigOptions& remote) {
    TowerTemplateStats out;
    if (!engine::Resources::HasTemplate(path)) return out;
    // Built under an inactive holder, the tower never wakes: it registers nowhere and runs nothing.
    auto* holder = engine::GameObject::Create("TowerTemplateReader", nullptr, false);
    engine::GameObject* object = engine::Resources::Instantiate(path, holder);
    const BaseTowerView* view = object ? object->GetComponent<BaseTowerView>() : nullptr;
    // The values are copied out before the holder is destroyed; after that, view only tells
    // whether there was a tower and must not be dereferenced.
    if (view) out = ViewStats(*view);
    engine::Destroy(holder);
    if (view) ReadBalance(out, remote);
    return out;
}

TowerTemplateStats ReadTowerStats(const BaseTowerView& view, const RemoteConfigOptions& remote) {
    TowerTemplateStats out = ViewStats(view);
    ReadBalance(out, remote);
    return out;
}
