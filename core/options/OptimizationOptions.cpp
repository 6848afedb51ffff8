#include "core/options/OptimizationOptions.h"

#include "core/options/PairFields.h"
#include "di/Injector.h"

using json::Field;

void OptimizationOptions::OnBinding(di::Injector& binder) { binder.BindValue<OptimizationOptions>(*this); }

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
    Field(s, "MovingEaseX", MovingEaseX, r);
    Field(s, "MovingEaseZ", MovingEaseZ, r);
}
