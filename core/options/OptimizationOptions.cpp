/*
 * Binds the optimisation options and loads them from their section: plain numbers and lists
 * through Field, rotation axes as three-number arrays, and eases by name through a local helper.
 */
#include "core/options/OptimizationOptions.h"

#include "core/options/PairFields.h"
#include "di/Injector.h"

using json::Field;

namespace {
// Finds the ease by comparing the text with EaseName of each enum value from 0 to InOutBounce, so
// the match is exact: "InBack" is found, "inback" is not. An ease added after InOutBounce would
// need a new loop bound.
void EaseField(const json::Json& s, const char* key, tween::Ease& out, const json::Reader& r) {
    auto it = s.find(key);
    if (it == s.end()) return;
    if (it->is_string())
        for (int i = 0; i <= static_cast<int>(tween::Ease::InOutBounce); ++i)
            if (tween::EaseName(static_cast<tween::Ease>(i)) == it->get<std::string>()) {
                out = static_cast<tween::Ease>(i);
                return;
            }
    // Reached both by a value that is not a string and by an unknown name.
    r.Issue(key, "not the name of an ease, default kept");
}
} // namespace

void OptimizationOptions::OnBinding(di::Injector& binder) {
    binder.BindValue<OptimizationOptions>(*this);
}

void OptimizationOptions::ReadSceneData(const json::Json& s, const json::Reader& r) {
    Field(s, "EnemyStatesEnablingDistance", EnemyStatesEnablingDistance, r);
    Field(s, "WinStatesEnablingDistance", WinStatesEnablingDistance, r);
    Field(s, "AlwaysEnableMaxStatesCount", AlwaysEnableMaxStatesCount, r);
    Field(s, "CahcedPrefabs", CahcedPrefabs, r);
    Field(s, "CachedTowers", CachedTowers, r);
    Field(s, "MinCoinSoundDelay", MinCoinSoundDelay, r);
    Field(s, "CoinsRotatingSpeed", CoinsRotatingSpeed, r);
    Vec3Field(s, "CoinsRotatingAxis", CoinsRotatingAxis, r);
    Field(s, "MoneyRotatingSpeed", MoneyRotatingSpeed, r);
    Vec3Field(s, "MoneyRotatingAxis", MoneyRotatingAxis, r);
    EaseField(s, "MovingEaseX", MovingEaseX, r);
    EaseField(s, "MovingEaseZ", MovingEaseZ, r);
}
