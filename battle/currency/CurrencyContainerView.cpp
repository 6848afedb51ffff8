/*
 * Fills the pile with pooled coins, keeps it locked for a moment, then hands the coins over to be
 * flown and counts them in. Init takes the coins and the listener; ProcessCurrencyCollected
 * launches what is left of them; OnCoinArrived returns each to its pool. The pile destroys itself
 * once the arrivals match the launches, so both counters have to describe the same single
 * collection.
 */
#include "battle/currency/CurrencyContainerView.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/debug/Debugger.h"
#include "core/options/CommonOptions.h"
#include "core/pools/CurrenciesPool.h"
#include "core/services/HapticManager.h"
#include "core/services/OptimizationManager.h"
#include "core/services/RandomService.h"
#include "core/services/TriggerEventsSender.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "tween/Tweens.h"

void CurrencyContainerView::Inject(di::Injector& in) {
    commonOptions = in.TryGet<CommonOptions>();
    coinsPool = &in.Get<CurrenciesPool>();
    haptics = in.TryGet<HapticManager>();
    optimization = &in.Get<OptimizationManager>();
    random = in.TryGet<RandomService>();
}

void CurrencyContainerView::Init(ITriggerEventsListener& listener) {
    LockCollecting();
    if (eventsSender) eventsSender->SetListener(&listener);
    RandomService& dice = random ? *random : RandomService::Shared();
    auto pool = coinsPool->Pools.find(type);
    // An amount of 0 or less, or a type without a pool, scatters nothing; such a pile can still be
    // collected and then finishes at once.
    for (int i = 0; i < amount && pool != coinsPool->Pools.end(); ++i) {
        const float t = dice.Range(minMaxFallingTime.min, minMaxFallingTime.max);
        const glm::quat yaw = glm::angleAxis(glm::radians(dice.Range(0.f, 360.f)), glm::vec3(0.f, 1.f, 0.f));
        // The yaw turns the forward axis into a ground direction: 90 degrees gives (1, 0, 0), so
        // with r = 0.6 the coin lands at (0.6, 0, 0) in the pile's space.
        const glm::vec3 d = yaw * glm::vec3(0.f, 0.f, 1.f);
        const float r = dice.Range(0.f, spawnRadius);
        engine::GameObject* coin = pool->second.Take();
        // A pool that gives no coin only makes the pile look smaller; the credit is taken from the
        // amount, not from the coins.
        if (!coin) continue;
        auto& ct = coin->transform();
        ct.SetParent(&transform(), false);
        ct.SetLocalPosition({0.f, 1.f, 0.f});
        // The coins' falls share one clock (each coin as its own three axis tweens would fall).
        if (!falling.IsActive())
            falling = tween::LocalMoves::Create(tween::Ease::InSine, tween::Ease::InBack, tween::Ease::InSine,
                                                static_cast<std::size_t>(amount))
                          .SetLink(*this);
        falling.Add(ct, {d.x * r, 0.f, d.z * r}, t);
        currencyObjects.emplace_back(coin);
    }
}

void CurrencyContainerView::LockCollecting() {
    collectingLocked = true;
    // A timer left from an earlier lock would open the new one too soon.
    lockSequence.Kill();
    lockSequence = tween::Sequence::Create()
                       .AppendInterval(initLockingTime)
                       .AppendCallback([this] { collectingLocked = false; })
                       .SetLink(*this);
}

void CurrencyContainerView::ProcessCurrencyCollected(engine::Transform* target) {
    // Stay events can repeat the call while coins are in the air; isCollected is not reset here,
    // so a pile launches once.
    if (isCollected) return;
    collectingLocked = isCollected = true;
    RandomService& dice = random ? *random : RandomService::Shared();
    launchedCurrencies = 0;
    falling.Kill(); // every coin flies from where its fall has brought it
    for (auto& handle : currencyObjects) {
        engine::GameObject* coin = handle.Get();
        if (!coin) {
            Debugger::LogError("CurrencyContainerView -> ProcessCurrencyCollected -> A coin is missing",
                               &gameObject());
            continue;
        }
        auto& ct = coin->transform();
        ct.SetParent(target, true);
        // Parenting to the target first makes the local position the offset still to fly. By the
        // default curve a distance of 10 reads 0.525 s, and the random error spreads that to
        // between 0.325 and 0.725 s, so the coins do not land together.
        float time = timeDistanceCurve.Evaluate(glm::length(ct.localPosition())) +
                     dice.Range(timeErrorMinMax.min, timeErrorMinMax.max);
        if (!(time >= MinFlightTime)) time = MinFlightTime; // also catches a NaN from the curve
        ++launchedCurrencies;
        // The pile may go first (a scene unload): the arrival then only puts the coin away.
        optimization->AddCollectingCurrency(
            ct, time, [self = engine::Handle<CurrencyContainerView>(this), coin, pool = coinsPool, t = type] {
                if (auto* pile = self.Get()) return pile->OnCoinArrived(coin);
                // The pool and the type were copied into the capture, so this path reads nothing
                // from the destroyed pile.
                auto it = pool->Pools.find(t);
                if (it != pool->Pools.end()) it->second.Return(coin);
            });
    }
    // Nothing could fly (every coin gone, or an empty pile): the pile is done at once.
    if (launchedCurrencies == 0) {
        // Raised before the pile is destroyed, because the listener reads the type and amount from
        // it.
        OnCurrencyCollected.Invoke();
        currencyObjects.clear();
        engine::Destroy(&gameObject());
    }
}

void CurrencyContainerView::OnCoinArrived(engine::GameObject* coin) {
    // Tested before the count goes up, so just the first arrival announces the pile; later coins
    // are only for show.
    if (collectedCurrencies == 0) OnCurrencyCollected.Invoke();
    ++collectedCurrencies;
    auto pool = coinsPool->Pools.find(type);
    if (pool != coinsPool->Pools.end())
        pool->second.Return(coin);
    else
        engine::Destroy(coin);
    // Complete by the coins that actually took off: a missing coin never holds the pile back.
    if (collectedCurrencies == launchedCurrencies) {
        if (haptics) haptics->Vibrate(sdk::haptics::HapticPatterns::LightImpact);
        currencyObjects.clear();
        engine::Destroy(&gameObject());
    }
}

// The lock callback writes to this view, so its timer must end here. Flights already under way are
// left alone, as their arrival checks the handle itself.
void CurrencyContainerView::OnViewDestroy() {
    lockSequence.Kill();
    falling.Kill();
}
