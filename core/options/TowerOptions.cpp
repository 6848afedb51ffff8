/*
 * Binds the component and turns the tower ids of the scene data into pointers to the tower kinds
 * that GameAssets finds.
 */
#include "core/options/TowerOptions.h"

#include "core/balance/GameAssets.h"
#include "di/Injector.h"

namespace {
// An absent key keeps the list as it is; a present one replaces it. Unknown ids are reported and
// skipped, so "a", "b", "c" with "b" unknown gives a and c, in that order.
void TowerList(const json::Json& s, const char* key, std::vector<TowerInfo*>& out, const json::Reader& r) {
    if (!s.contains(key)) return;
    std::vector<std::string> ids;
    json::Field(s, key, ids, r);
    out.clear();
    for (auto& id : ids) {
        if (auto* tower = GameAssets::FindTower(id))
            out.push_back(tower);
        else
            r.Issue(key, "no tower kind with id " + id);
    }
}
} // namespace

void TowerOptions::OnBinding(di::Injector& binder) {
    binder.BindValue<TowerOptions>(*this);
}

void TowerOptions::ReadSceneData(const json::Json& s, const json::Reader& r) {
    TowerList(s, "SpecialOfferTowers", SpecialOfferTowers, r);
    TowerList(s, "AllTowers", AllTowers, r);
}
