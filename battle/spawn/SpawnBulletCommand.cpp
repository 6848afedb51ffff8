/*
 * Handles a shot request by taking a bullet and a muzzle flash from pools keyed by kind, placing
 * both at the muzzle and launching the bullet. Missing pools, a missing muzzle or an unknown
 * bullet kind end the shot with a logged error, while an unknown flash kind is only logged and the
 * bullet still flies. The target handle is resolved once, so the flash and the bullet work from
 * the same answer.
 */
#include "battle/spawn/SpawnBulletCommand.h"

#include "core/debug/Debugger.h"
#include "core/options/CommonOptions.h"
#include "core/pools/BulletsPool.h"
#include "core/pools/FxPool.h"
#include "di/Injector.h"
#include "engine/Transform.h"

void SpawnBulletCommand::Inject(di::Injector& in) {
    commonOptions = in.TryGet<CommonOptions>();
    bulletsPool = in.TryGet<BulletsPool>();
    fxPool = in.TryGet<FxPool>();
}

void SpawnBulletCommand::Execute(const SpawnBulletModel& model) {
    if (!bulletsPool || !fxPool || !model.FirePosition) {
        Debugger::LogError("SpawnBulletCommand -> Execute -> Missing pools or fire position");
        return;
    }
    auto bullets = bulletsPool->Pools.find(model.BulletPrefab);
    if (bullets == bulletsPool->Pools.end()) {
        Debugger::LogError("SpawnBulletCommand -> Execute -> Unknown bullet type " +
                           std::to_string(static_cast<int>(model.BulletPrefab)));
        return;
    }
    IEnemy* target = model.TargetEnemy.Get();
    const engine::Transform& muzzle = *model.FirePosition;

    // Taken only after the checks above, so no early return can leave a taken bullet idle outside
    // its pool.
    IBullet* bullet = bullets->second.Take();
    if (!bullet) return;
    bullet->Transform().SetPosition(muzzle.position());
    bullet->SetSourceType(model.SourceType);

    auto flashes = fxPool->ShootFxPools.find(model.FxPrefab);
    if (flashes != fxPool->ShootFxPools.end()) {
        if (IFx* flash = flashes->second.Take()) {
            engine::Transform& t = flash->Transform();
            t.SetPosition(muzzle.position());
            glm::vec3 facing = muzzle.forward();
            if (!model.IgnoreTargetY) {
                const glm::vec3 toTarget =
                    target ? target->EnemyTransform().position() - muzzle.position() : glm::vec3(0.f);
                // A near-zero vector is not normalized, as that would divide by zero. A target 3
                // ahead and 4 below the muzzle gives a unit vector of 0.6 ahead and 0.8 down.
                facing = glm::length(toTarget) > 1e-5f ? glm::normalize(toTarget) : glm::vec3(0.f);
            }
            if (glm::length(facing) > 0.f) t.SetForward(facing);
            if (commonOptions && commonOptions->BulletsContainer)
                t.SetParent(commonOptions->BulletsContainer, true);
            flash->ReleaseToPoolOnFinish(flashes->second);
        }
    } else {
        Debugger::LogError("SpawnBulletCommand -> Execute -> Unknown shot effect type " +
                           std::to_string(static_cast<int>(model.FxPrefab)));
    }

    if (model.CustomDamage >= 0.f) bullet->SetCustomDamage(model.CustomDamage);
    if (target) {
        bullet->ShootToTarget(*target, model.IgnoreTargetY);
    } else {
        bullet->ShootToDirection(muzzle.forward());
    }
}
