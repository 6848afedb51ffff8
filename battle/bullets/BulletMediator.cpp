/*
 * Runs one step of a bullet's chain: the view raises its signal after a hit with jumps left, the
 * search here goes through the model's attackers, and the same bullet either flies on or is
 * released. The subscription lasts from OnRegister to OnRemove. Without a model nothing is found,
 * so the chain ends there.
 */
#include "battle/bullets/BulletMediator.h"

#include <limits>

#include <glm/geometric.hpp>

#include "core/model/IEnemy.h"
#include "core/model/IGameModel.h"
#include "di/Injector.h"
#include "engine/Transform.h"

void BulletMediator::Inject(di::Injector& in) {
    model = in.TryGet<IGameModel>();
}

void BulletMediator::OnRegister() {
    onFindNextTarget = View().FindNextTargetSignal.Connect([this] { FindNextTarget(); });
}

void BulletMediator::OnRemove() {
    onFindNextTarget.Disconnect();
}

void BulletMediator::FindNextTarget() {
    BulletView& bullet = View();
    const float radius = bullet.SequenceTargetsRadius();
    IEnemy* next = nullptr;
    float best = std::numeric_limits<float>::max();
    // Without a reach no other enemy can be chained to: no need to look at them, nor where the bullet is.
    if (model && radius > 0.f) {
        const glm::vec3 own = bullet.transform().position();
        for (const auto& handle : model->AttackingEnemies()) {
            IEnemy* enemy = handle.Get();
            // The view lists the enemy just hit before it raises the signal, so a chain never
            // turns back on it.
            if (!enemy || enemy->IsDead() || bullet.WasHit(enemy)) continue;
            const float d = glm::distance(own, enemy->EnemyTransform().position());
            if (d < best && d <= radius) {
                next = enemy;
                best = d;
            }
        }
    }
    if (next)
        bullet.ShootToTarget(*next, bullet.IgnoreTargetY);
    else
        bullet.ReleaseToPool();
}
