/*
 * Takes an effect from the pool of the requested kind, hangs it under the damaged object and hands
 * it that same pool to return to.
 */
#include "battle/spawn/SpawnDamageFxCommand.h"

#include "core/debug/Debugger.h"
#include "core/pools/FxPool.h"
#include "core/services/RandomService.h"
#include "di/Injector.h"
#include "engine/Transform.h"

void SpawnDamageFxCommand::Inject(di::Injector& in) {
    fxPool = in.TryGet<FxPool>();
    random = in.TryGet<RandomService>();
}

void SpawnDamageFxCommand::Execute(const SpawnDamageFxModel& model) {
    if (!fxPool || !model.DamagedObject || !model.DamagePosition) {
        Debugger::LogError("SpawnDamageFxCommand -> Execute -> Missing effect pool or target");
        return;
    }
    auto it = fxPool->DefaultFxPools.find(model.FxType);
    if (it == fxPool->DefaultFxPools.end()) {
        Debugger::LogError("SpawnDamageFxCommand -> Execute -> Unknown effect type " +
                           std::to_string(static_cast<int>(model.FxType)));
        return;
    }
    IFx* fx = it->second.Take();
    if (!fx) return;
    engine::Transform& t = fx->Transform();
    t.SetParent(model.DamagedObject, true);
    // Reset after parenting, because local scale is relative to the new parent and a reused effect
    // may carry another value.
    t.SetLocalScale(glm::vec3(1.f));
    RandomService& dice = random ? *random : RandomService::Shared();
    const float back = dice.Range(0.f, model.HitRadius);
    // With the object at the origin, a forward of (0, 0, 1) and a draw of 0.4, the effect lands at
    // (0, 0, -0.4).
    t.SetPosition(model.DamagedObject->position() - model.DamagePosition->forward() * back);
    fx->ReleaseToPoolOnFinish(it->second);
}
