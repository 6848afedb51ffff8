#include "core/services/OptimizationManager.h"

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
    collectingCurrencyInfos.push_back(std::move(info));
}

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
    std::size_t arrived = 0;
    for (auto& info : collectingCurrencyInfos) {
        info.CurrentMovingTime += deltaTime;
        const float f = info.LerpValue();
        if (!(f < 1.f)) ++arrived;
        if (auto* object = info.CurrencyObject.Get()) {
            engine::Transform* t = &object->transform();
            glm::vec3 p = t->localPosition();
            p.x = info.StartPosition.x + (info.TargetPosition.x - info.StartPosition.x) * tween::Evaluate(easeX, std::min(f, 1.f));
            p.z = info.StartPosition.z + (info.TargetPosition.z - info.StartPosition.z) * tween::Evaluate(easeZ, std::min(f, 1.f));
            t->SetLocalPosition(p);
        }
    }
    if (arrived == 0) return; // a frame without an arrival takes nothing out
    // Completions run after the pass: a callback may add flights of its own.
    // Both parts keep their order (a stable partition, without its buffer).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < collectingCurrencyInfos.size(); ++i) {
        auto& info = collectingCurrencyInfos[i];
        if (!(info.LerpValue() < 1.f))
            done.push_back(std::move(info));
        else if (kept++ != i)
            collectingCurrencyInfos[kept - 1] = std::move(info);
    }
    collectingCurrencyInfos.erase(collectingCurrencyInfos.begin() + static_cast<std::ptrdiff_t>(kept),
                                  collectingCurrencyInfos.end());
    for (auto& info : done)
        if (info.OnComplete) info.OnComplete();
    done.clear();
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
    if (model) co_await engine::WaitUntil{[this] { return model->IsGameGoing(); }};
    while (true) {
        MoveCollectingCurrencies(engine::Time::deltaTime);
        co_await engine::NextFrame{};
    }
}
