/*
 * Flies a soft coin with one tween per axis, all of the same length, so that its height can follow
 * another curve than its ground path: InBack first pulls it slightly away from the target height.
 */
#include "battle/currency/PaidCoinFlight.h"

#include <glm/geometric.hpp>

#include "core/pools/CurrenciesPool.h"
#include "core/services/HapticManager.h"
#include "engine/GameObject.h"
#include "tween/Tweens.h"

engine::GameObject* TakePaidCoin(CurrenciesPool& pool) {
    auto it = pool.Pools.find(CurrencyType::Soft);
    return it != pool.Pools.end() ? it->second.Take() : nullptr;
}

void FlyPaidCoin(engine::GameObject& coin, glm::vec3 from, engine::Transform& parent, glm::vec3 to,
                 float speed, CurrenciesPool* pool, HapticManager* haptics) {
    auto& ct = coin.transform();
    ct.SetPosition(from);
    ct.SetParent(&parent, true);
    // A distance of 6 at speed 12 takes 0.5 s; a speed of 0 or less gives 0 instead of a division
    // by it.
    const float time = speed > 0.f ? glm::distance(ct.position(), to) / speed : 0.f;
    tween::MoveX(ct, to.x, time).SetEase(tween::Ease::InOutSine);
    tween::MoveZ(ct, to.z, time).SetEase(tween::Ease::InOutSine);
    // Only this axis carries the landing, so the coin is returned once.
    tween::MoveY(ct, to.y, time).SetEase(tween::Ease::InBack).OnComplete([c = &coin, pool, haptics] {
        if (haptics) haptics->Vibrate(sdk::haptics::HapticPatterns::LightImpact);
        if (!pool) return;
        auto it = pool->Pools.find(CurrencyType::Soft);
        if (it != pool->Pools.end()) it->second.Return(c);
    });
}
