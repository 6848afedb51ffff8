/*
 * Fires straight bullets from barrels through the bullet model inherited from the base tower. Init
 * gathers the barrels; each shot tests the reload, clears the model's target, sets a barrel and
 * dispatches, using the plain fire point when there are no barrels.
 */
#include "battle/towers/BulletTowers.h"

#include "core/services/RandomService.h"
#include "di/Injector.h"
#include "engine/Transform.h"

void BarrelTowerView::Inject(di::Injector& in) {
    BaseTowerView::Inject(in);
    random = &in.Get<RandomService>();
}

void BarrelTowerView::Init(ITriggerEventsListener& listener) {
    BaseTowerView::Init(listener);
    // Cleared so that a second Init does not list the barrels twice.
    fireDirections.clear();
    if (!directionsContainer) return;
    for (int i = 0; i < directionsContainer->childCount(); ++i) fireDirections.push_back(directionsContainer->GetChild(i));
}

void MachineGunView::ProcessShoot() {
    if (!BulletReloadPassed()) return;
    if (!fireDirections.empty()) {
        // The index relies on Range leaving out its upper bound: three barrels must give 0, 1 or
        // 2.
        const int pick = random->Range(0, static_cast<int>(fireDirections.size()));
        spawnBulletModel.FirePosition = fireDirections[static_cast<std::size_t>(pick)];
    } else {
        spawnBulletModel.FirePosition = firePoint;
    }
    spawnBulletModel.TargetEnemy.Reset(); // straight along the barrel
    DispatchBullet();
    FinishShot();
}

void ShotgunTowerView::ProcessShoot() {
    if (!BulletReloadPassed()) return;
    spawnBulletModel.TargetEnemy.Reset();
    // Each barrel dispatches its own bullet, but one FinishShot ends the volley.
    for (engine::Transform* barrel : fireDirections) {
        spawnBulletModel.FirePosition = barrel;
        DispatchBullet();
    }
    if (fireDirections.empty()) {
        spawnBulletModel.FirePosition = firePoint;
        DispatchBullet();
    }
    FinishShot();
}
