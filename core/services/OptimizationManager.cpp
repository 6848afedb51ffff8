#include "core/services/OptimizationManager.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "core/model/IGameModel.h"
#include "core/options/OptimizationOptions.h"
#include "core/pools/CurrenciesPool.h"
#include "core/services/CoroutineExecutor.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "tween/Ease.h"

void OptimizationManager::Inject(di::Injector& in) {
    model = in.TryGet<IGameModel>();
    executor = in.TryGet<CoroutineExecutor>();
    options = in.TryGet<OptimizationOptions>();
    if (auto* pool = in.TryGet<CurrenciesPool>()) pool->SetSpinningLists(&RotatingCoins, &RotatingMoneys);
    collectingCurrencyInfos.reserve(MaxCollectingInfos);
    done.reserve(MaxCollectingInfos);
}

void OptimizationManager::Init() {
    if (!executor) return;
    executor->StartCoroutine(RotateCurrenciesRoutine());
    executor->StartCoroutine(MoveCollectingCurrenciesRoutine());
}

void OptimizationManager::AddCollectingCurrency(engine::Transform& currency, float movingTime,
                                                engine::Callback<void()> onComplete) {
    CollectingCurrencyInfo info;
    info.OnComplete = std::move(onComplete);
    info.TargetMovingTime = movingTime;
    info.CurrencyObject.Reset(&currency.gameObject());
    info.StartPosition = currency.localPosition();
    // The arrivals' places go before the list would grow.
    if (finishedCount && collectingCurrencyInfos.size() == collectingCurrencyInfos.capacity()) Squeeze();
    collectingCurrencyInfos.push_back(std::move(info));
}

namespace {
// The same bits, and not a NaN (a write of a NaN is never taken as standing).
bool Holds(float a, float b) {
    return a == a && std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
} // namespace

void OptimizationManager::SpinPickups(float deltaTime) {
    if (!options) return;
    // A pickup destroyed while out of its pool leaves the list here (the pool takes out the ones it gets
    // back).
    auto spin = [deltaTime](CurrenciesPool::SpinningList& list, glm::vec3 axis, float speed) {
        const glm::quat turn = glm::angleAxis(glm::radians(speed * deltaTime), glm::normalize(axis));
        bool lost = false;
        for (auto& h : list) {
            if (auto* o = h.Get())
                o->transform().SetLocalRotation(o->transform().localRotation() * turn);
            else
                lost = true;
        }
        if (lost) std::erase_if(list, [](const engine::Handle<engine::GameObject>& h) { return !h; });
    };
    spin(RotatingCoins, options->CoinsRotatingAxis, options->CoinsRotatingSpeed);
    spin(RotatingMoneys, options->MoneyRotatingAxis, options->MoneyRotatingSpeed);
}

void OptimizationManager::MoveCollectingCurrencies(float deltaTime) {
    const tween::Ease easeX = options ? options->MovingEaseX : tween::Ease::Linear;
    const tween::Ease easeZ = options ? options->MovingEaseZ : tween::Ease::Linear;
    for (auto& info : collectingCurrencyInfos) {
        if (info.finished) continue; // an arrival's place, until the list is squeezed
        info.CurrentMovingTime += deltaTime;
        const float f = info.LerpValue();
        if (auto* object = info.CurrencyObject.Get()) {
            engine::Transform* t = &object->transform();
            glm::vec3 p = t->localPosition();
            // The same lerp value as at the last write (a paused frame), and the coin still where that
            // write put it: the eases would give the same bits again, and the write would change nothing.
            if (!(Holds(f, info.placedAt) && Holds(p.x, info.placedX) && Holds(p.z, info.placedZ))) {
                p.x = info.StartPosition.x + (info.TargetPosition.x - info.StartPosition.x) *
                                                 tween::Evaluate(easeX, std::min(f, 1.f));
                p.z = info.StartPosition.z + (info.TargetPosition.z - info.StartPosition.z) *
                                                 tween::Evaluate(easeZ, std::min(f, 1.f));
                t->SetLocalPosition(p);
                info.placedAt = f;
                info.placedX = p.x;
                info.placedZ = p.z;
            }
        }
        if (!(f < 1.f)) {
            // Completions run after the pass (a callback may add flights of its own), in the flights' order.
            done.push_back(std::move(info));
            info.finished = true;
            ++finishedCount;
        }
    }
    if (done.empty()) return;
    if (finishedCount * 2 >= collectingCurrencyInfos.size()) Squeeze();
    for (auto& info : done)
        if (info.OnComplete) info.OnComplete();
    done.clear();
}

void OptimizationManager::Squeeze() {
    std::erase_if(collectingCurrencyInfos, [](const CollectingCurrencyInfo& info) { return info.finished; });
    finishedCount = 0;
}

engine::Routine OptimizationManager::RotateCurrenciesRoutine() {
    if (model) co_await engine::WaitUntil{[this] { return model->IsGameGoing(); }};
    while (true) {
        SpinPickups(engine::Time::deltaTime);
        co_await engine::NextFrame{};
    }
}

engine::Routine OptimizationManager::MoveCollectingCurrenciesRoutine() {
    collectingCurrencyInfos.clear();
    finishedCount = 0;
    if (model) co_await engine::WaitUntil{[this] { return model->IsGameGoing(); }};
    while (true) {
        MoveCollectingCurrencies(engine::Time::deltaTime);
        co_await engine::NextFrame{};
    }
}
