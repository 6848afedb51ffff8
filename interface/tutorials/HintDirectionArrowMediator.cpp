/*
 * Turns hint signals into a queue and shows its oldest live entry with the arrow. Requests are
 * held as handles, so a hint may be destroyed while queued; such entries are filtered out or
 * erased before use. A hint leaves the queue when it is disabled or, if it can be skipped, when
 * flag capturing is allowed.
 */
#include "interface/tutorials/HintDirectionArrowMediator.h"

#include <algorithm>

#include "core/debug/Debugger.h"
#include "core/hints/NavigationHint.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

void HintDirectionArrowMediator::Inject(di::Injector& in) {
    setHintDirection = &in.Get<SetHintDirectionSignal>();
    disableHintDirection = &in.Get<DisableHintDirectionSignal>();
    flagCapturingAllowed = &in.Get<FlagCapturingAllowedSignal>();
    levelPlayStart = &in.Get<LevelPlayStartSignal>();
    processStateWin = &in.Get<ProcessStateWinSignal>();
}

void HintDirectionArrowMediator::OnRegister() {
    View().Init();
    onSet = setHintDirection->AddListener([this](NavigationHint& hint) { SetTargetTransform(&hint); });
    onDisable = disableHintDirection->AddListener([this](NavigationHint& hint) { TargetReached(&hint); });
    onFlag = flagCapturingAllowed->AddListener([this] { ClearSkippableRequests(); });
    onPlay = levelPlayStart->AddListener([this] { ShowHint(); });
    // Only the arrow is hidden on a win; the queue keeps its requests.
    onWin = processStateWin->AddListener([this] { View().ForceHide(); });
}

void HintDirectionArrowMediator::OnRemove() {
    onSet.Disconnect();
    onDisable.Disconnect();
    onFlag.Disconnect();
    onPlay.Disconnect();
    onWin.Disconnect();
}

std::vector<NavigationHint*> HintDirectionArrowMediator::Requests() const {
    std::vector<NavigationHint*> out;
    // Dead handles are left out, so the result can be shorter than the queue itself.
    for (const auto& r : requests)
        if (auto* hint = r.Get()) out.push_back(hint);
    return out;
}

void HintDirectionArrowMediator::PointAtFirst() {
    // Dead entries must go first, because the next line dereferences the front hint without a
    // check.
    std::erase_if(requests, [](const engine::Handle<NavigationHint>& r) { return !r.Get(); });
    if (!requests.empty()) View().SetTargetTransform(requests.front().Get()->Target);
}

void HintDirectionArrowMediator::SetTargetTransform(NavigationHint* hint) {
    if (!hint) return;
    // A hint without a target has nothing to point at: it never enters the queue.
    if (!hint->Target) {
        Debugger::LogError("HintDirectionArrowMediator -> SetTargetTransform -> No target on hint " +
                           hint->id);
        return;
    }
    // A hint that is already queued keeps its place and is not added twice.
    for (const auto& r : requests)
        if (r.Get() == hint) return;
    requests.emplace_back(hint);
    // The arrow moves only when the new hint is the sole live one. With A queued, adding B leaves
    // the arrow on A; once A is reached, B becomes the front and the arrow turns to it.
    if (Requests().size() == 1) PointAtFirst();
}

void HintDirectionArrowMediator::TargetReached(NavigationHint* hint) {
    if (!hint) return;
    auto it =
        std::find_if(requests.begin(), requests.end(), [hint](const auto& r) { return r.Get() == hint; });
    // A hint that was never queued, such as one without a target, changes nothing.
    if (it == requests.end()) return;
    requests.erase(it);
    if (!Requests().empty())
        PointAtFirst();
    else if (View().gameObject().activeSelf())
        View().Hide();
}

void HintDirectionArrowMediator::ClearSkippableRequests() {
    std::erase_if(requests, [](const engine::Handle<NavigationHint>& r) {
        const auto* hint = r.Get();
        return !hint || hint->CanSkip;
    });
    if (requests.empty() && View().gameObject().activeSelf()) View().Hide();
}

void HintDirectionArrowMediator::ShowHint() {
    View().Allow();
    // Hints may have queued up before play started, so the oldest is pointed at again after Allow.
    if (!Requests().empty()) PointAtFirst();
}
