/*
 * Sends bursts of currency icons across the HUD. SendCurrency turns an amount into an icon count
 * and starts one routine per burst on the shared executor; the routine spawns an icon, launches it
 * at the counter and waits a short, jittered delay before the next. The handles are kept so
 * StopSending can end bursts that would otherwise run on without the view.
 */
#include "interface/effects/FlyingCurrencyView.h"

#include <algorithm>

#include "core/debug/Debugger.h"
#include "core/options/CommonOptions.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/services/CoroutineExecutor.h"
#include "core/services/RandomService.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "interface/effects/FlyingCurrency.h"

void FlyingCurrencyView::Inject(di::Injector& in) {
    prefabs = &in.Get<PrefabsManager>();
    common = in.TryGet<CommonOptions>();
    executor = &in.Get<CoroutineExecutor>();
    random = in.TryGet<RandomService>();
}

int FlyingCurrencyView::AmountToRange(int amount) const {
    // Both ends of a range belong to it: with the defaults 50 gives 3 icons, 51 gives 6 and 301
    // gives 10. An amount outside both ranges, a negative one too, gets maxAmount.
    const float a = static_cast<float>(amount);
    if (static_cast<float>(minAmountRange.x) <= a && a <= static_cast<float>(minAmountRange.y))
        return minAmount;
    if (static_cast<float>(midAmountRange.x) <= a && a <= static_cast<float>(midAmountRange.y))
        return midAmount;
    return maxAmount;
}

void FlyingCurrencyView::SendCurrency(CurrencyType type, int amount, engine::Transform* source) {
    // Finished bursts are dropped here, so the list doesn't grow with each gain.
    std::erase_if(flyingRoutines, [](const engine::RoutineHandle& h) { return !h.Running(); });
    flyingRoutines.push_back(executor->StartCoroutine(SendingRoutine(type, AmountToRange(amount), source)));
}

void FlyingCurrencyView::StopSending() {
    for (auto& routine : flyingRoutines)
        routine.Stop();
    flyingRoutines.clear();
}

std::size_t FlyingCurrencyView::SendingCount() const {
    return static_cast<std::size_t>(std::count_if(flyingRoutines.begin(), flyingRoutines.end(),
                                                  [](const auto& h) { return h.Running(); }));
}

engine::Transform* FlyingCurrencyView::TargetOf(CurrencyType type) const {
    if (hardCurrencyIcon) return type == CurrencyType::Hard ? hardCurrencyIcon : softCurrencyIcon;
    if (!common) return nullptr;
    return type == CurrencyType::Hard ? common->HardCurrencyIcon : common->SoftCurrencyIcon;
}

float FlyingCurrencyView::Random(glm::vec2 range) {
    RandomService& dice = random ? *random : RandomService::Shared();
    return dice.Range(range.x, range.y);
}

engine::Routine FlyingCurrencyView::SendingRoutine(CurrencyType type, int count, engine::Transform* source) {
    // The source may go while the burst runs (the shop's button with its popup): it is read through a
    // handle and the view's own place stands in.
    engine::Handle<engine::GameObject> from(source ? &source->gameObject() : nullptr);
    const bool hadSource = source != nullptr;
    engine::Handle<engine::GameObject> self(&gameObject());
    while (count > 0) {
        --count;
        // The executor can resume this routine after the view is gone, so the handle is checked
        // before any member is touched.
        if (!self) co_return;
        engine::Transform* target = TargetOf(type);
        engine::Transform& start = hadSource && from ? from->transform() : transform();
        const glm::vec3 origin = start.position();
        // Flight time shrinks with the source's height: at y 480 on a screen 1920 high it is 1.5 *
        // 0.75 = 1.125 seconds before the jitter. The floor of 1 keeps the division valid.
        const float height = static_cast<float>(std::max(engine::Screen::height, 1));
        const float width = static_cast<float>(std::max(engine::Screen::width, 1));
        // Never negative, whatever the source's place or the jitter.
        const float time =
            std::max(0.f, fullScreenFlyTime * (height - origin.y) / height + Random(flyTimeErrorMinMax));
        const float dx = Random(xPositionOffsetsMinMax * width);
        const float dy = Random(yPositionOffsetsMinMax * height);
        const Prefab icon = prefabs->LoadPrefab(Prefabs::FlyingCurrency);
        engine::GameObject* o = icon ? icon.Instantiate(nullptr) : nullptr;
        if (auto* fly = o ? o->GetComponent<FlyingCurrency>() : nullptr) {
            o->transform().SetPosition(origin + glm::vec3(dx, dy, 0.f));
            o->transform().SetParent(&transform(), true);
            // Set after the parenting, so the icon ends at local scale 1 whatever the new parent
            // did to it.
            o->transform().SetLocalScale(glm::vec3(1.f));
            fly->Send({type, target, time, movingEaseX, movingEaseY});
        } else {
            Debugger::LogError("FlyingCurrencyView -> SendCurrency -> No FlyingCurrency template");
            co_return;
        }
        // With the defaults the gap is 0.02 to 0.08 seconds, on real time, so a paused or sped-up
        // game doesn't change it.
        co_await engine::WaitForSecondsRealtime{
            std::max(0.f, sendingDelay + Random(sendingDelayErrorMinMax))};
    }
}
