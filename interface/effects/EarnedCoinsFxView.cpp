/*
 * Counts gains up on a HUD counter and stacks the counters showing at once. A gain goes into
 * currentAddingAmount; the routine moves it step by step into currentShowingAmount and sets a
 * target height and alpha, which Update approaches frame by frame. The routine ends after a quiet
 * time, the text fades, and Hide deactivates the object, whose OnDisable gives up its place in the
 * stack. The manager then announces the removal, and counters higher up shift down. Init has to
 * run before the first gain, since it takes the manager handle and the subscription.
 */
#include "interface/effects/EarnedCoinsFxView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/player/VectorMath.h"
#include "core/debug/Debugger.h"
#include "core/options/CommonOptions.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

int EarnCurrencySpawnPointManager::GetHeighestPointIndex(engine::Transform* point) {
    // With one base point in the list, the first counter's push makes the size 2 and returns 0,
    // the base; a second counter gets 1, the first counter's point.
    listOfMaxHeightPoints.push_back(point);
    return static_cast<int>(listOfMaxHeightPoints.size()) - 2;
}

engine::Transform* EarnCurrencySpawnPointManager::GetPointByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(listOfMaxHeightPoints.size())) return nullptr;
    return listOfMaxHeightPoints[static_cast<std::size_t>(index)];
}

void EarnCurrencySpawnPointManager::RemoveMaxHeightPoint(engine::Transform* point) {
    auto it = std::find(listOfMaxHeightPoints.begin(), listOfMaxHeightPoints.end(), point);
    if (it == listOfMaxHeightPoints.end()) return;
    const int index = static_cast<int>(it - listOfMaxHeightPoints.begin());
    // Erased before the event goes out, so a listener looking up its new index already sees the
    // shortened list. A point that isn't in the list raises no event.
    listOfMaxHeightPoints.erase(it);
    OnRemoveMaxHeightPointSignal.Invoke(index);
}

namespace {
// The share of `amount` in the total at which the counter is at its largest (all of it without a total).
float Share(int amount, float total) {
    return total > 0.f ? std::clamp(static_cast<float>(amount) / total, 0.f, 1.f) : 1.f;
}
// Lands exactly on the target once within maxDelta, so the inequality tests in Update come to an
// end instead of overshooting back and forth.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
using vecmath::MoveTowards;
} // namespace

void EarnedCoinsFxView::Inject(di::Injector& in) {
    common = in.TryGet<CommonOptions>();
}

void EarnedCoinsFxView::Init() {
    Reset();
    manager.Reset(earnCurrencySpawnPointManager);
    if (earnCurrencySpawnPointManager)
        onPointRemoved = earnCurrencySpawnPointManager->OnRemoveMaxHeightPointSignal.Connect(
            [this](int index) { ChangePointToTrack(index); });
    gameObject().SetActive(false);
}

void EarnedCoinsFxView::Reset() {
    currentAddingAmount = currentShowingAmount = 0;
    if (fxContainer) {
        targetFxContainerPos = fxContainer->localPosition();
        targetFxContainerPos.y = minMaxPosY.x;
        fxContainer->SetLocalPosition(targetFxContainerPos);
        fxContainer->SetLocalScale(glm::vec3(minMaxScale.x));
        targetFxContainerScale = fxContainer->localScale();
    }
    if (amountText) amountText->color.a = 0.f;
}

void EarnedCoinsFxView::ShowAddedCurrency(int amount) {
    if (amount <= 0) return;
    if (currentShowingRoutine.Running()) {
        currentAddingAmount += amount;
        return;
    }
    Reset();
    currentAddingAmount = amount;
    gameObject().SetActive(true);
    if (auto* stack = manager.Get()) {
        // A counter still fading out has no routine but keeps its place. Taking its point out
        // first keeps it from standing in the list twice, where it could end up tracking itself.
        stack->RemoveMaxHeightPoint(spawnNextCurencyPoint);
        indexOfChoosenPointToCheck = stack->GetHeighestPointIndex(spawnNextCurencyPoint);
        pointToTrack = stack->GetPointByIndex(indexOfChoosenPointToCheck);
    }
    // An empty stack (no base point) leaves the counter where it stands.
    if (!pointToTrack)
        Debugger::LogError("EarnedCoinsFxView -> ShowAddedCurrency -> No base point to stack on");
    if (pointToTrack) transform().SetPosition(pointToTrack->position());
    currentShowingRoutine = StartCoroutine(ShowingRoutine());
}

engine::Routine EarnedCoinsFxView::ShowingRoutine() {
    float quietTime = 0.f;
    while (true) {
        if (currentAddingAmount >= 1) {
            quietTime = 0.f;
            // The step shrinks with what is left: with the defaults, 125 waiting gives t 0.25 and
            // a step of 1 + 24 * 0.25 = 7, then 118 gives 6.
            const float t = Share(currentAddingAmount, maxAnimatedAmount);
            const float lerped = static_cast<float>(minMaxIncreasingStep.x) +
                                 (static_cast<float>(minMaxIncreasingStep.y - minMaxIncreasingStep.x)) * t;
            // A step below 1 (a scene value of 0) would never count up.
            const int step = std::max(1, static_cast<int>(lerped));
            const int add = std::min(step, currentAddingAmount);
            currentAddingAmount -= add;
            currentShowingAmount += add;
            if (amountText) { // written into the text's own room: it counts up with every coin
                // Sixteen characters hold the plus sign and the ten digits of the largest int;
                // to_chars writes no terminator, so the length comes from its end pointer.
                char digits[16] = {'+'};
                const char* end = std::to_chars(digits + 1, digits + sizeof digits, currentShowingAmount).ptr;
                amountText->text.assign(digits, static_cast<std::size_t>(end - digits))
                    .append("<sprite index=0>");
            }
            // Height and scale follow the total shown, not the step: 250 of 500 gives u 0.5, y 20
            // and scale 1.3. Scale is applied here at once, while the height is left for Update to
            // approach.
            const float u = Share(currentShowingAmount, maxAnimatedAmount);
            if (fxContainer) {
                const glm::vec3 local = fxContainer->localPosition();
                targetFxContainerPos = {local.x, minMaxPosY.x + (minMaxPosY.y - minMaxPosY.x) * u, local.z};
                const float s = minMaxScale.x + (minMaxScale.y - minMaxScale.x) * u;
                fxContainer->SetLocalScale(glm::vec3(s));
                targetFxContainerScale = glm::vec3(s);
            }
            targetTextAlpha = 1.f;
            co_await engine::WaitForSeconds{increasingDelay};
        } else {
            quietTime += engine::Time::deltaTime;
            if (quietTime > hidingDelay) {
                // Cleared so that a gain arriving during the fade starts a new count instead of
                // joining an ended one; the zero total stops Update from moving the counter while
                // it fades.
                currentShowingRoutine = {};
                targetTextAlpha = 0.f;
                currentShowingAmount = 0;
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
}

void EarnedCoinsFxView::Update() {
    const float dt = engine::Time::deltaTime;
    if (currentShowingAmount > 0) {
        if (pointToTrack)
            transform().SetPosition(
                MoveTowards(transform().position(), pointToTrack->position(), pointTrackingSpeed * dt));
        if (fxContainer) {
            if (fxContainer->localPosition().y != targetFxContainerPos.y)
                fxContainer->SetLocalPosition(
                    MoveTowards(fxContainer->localPosition(), targetFxContainerPos, movingSpeed * dt));
            if (fxContainer->localScale().x != targetFxContainerScale.x)
                fxContainer->SetLocalScale(
                    MoveTowards(fxContainer->localScale(), targetFxContainerScale, scalingSpeed * dt));
        }
    }
    if (!amountText) return;
    if (amountText->color.a != targetTextAlpha)
        amountText->color.a = MoveTowards(amountText->color.a, targetTextAlpha, fadingSpeed * dt);
    // The second test keeps a counter that is still fading in from being hidden: its alpha is near
    // 0 but its target is 1.
    if (amountText->color.a <= disablingColorValue && disablingColorValue >= targetTextAlpha) Hide();
}

void EarnedCoinsFxView::Hide() {
    gameObject().SetActive(false); // OnDisable gives the counter's place back
}

void EarnedCoinsFxView::OnDisable() {
    // Deactivated, also in the middle of a count (its routine stops with it): nothing is left running or
    // holding a place, so the next gain starts afresh.
    currentShowingRoutine = {};
    currentAddingAmount = currentShowingAmount = 0;
    targetTextAlpha = 0.f;
    if (amountText) amountText->color.a = 0.f;
    if (auto* stack = manager.Get()) stack->RemoveMaxHeightPoint(spawnNextCurencyPoint);
}

// In a stack of base, A, B, counter B tracks index 1. When A's point at 1 goes, B moves to index
// 0, the base; A itself, tracking 0, is unaffected by B's removal at 2.
void EarnedCoinsFxView::ChangePointToTrack(int removedIndex) {
    if (indexOfChoosenPointToCheck < removedIndex) return;
    --indexOfChoosenPointToCheck;
    auto* stack = manager.Get();
    pointToTrack = stack ? stack->GetPointByIndex(indexOfChoosenPointToCheck) : nullptr;
}

void EarnedCoinsFxView::OnViewDestroy() {
    onPointRemoved.Disconnect();
}
