// Keeps the direction requests of the navigation hints in their order of arrival and points the arrow
// at the oldest: hints announce themselves when activated and leave when done.
#pragma once
#include <vector>

#include "core/context/BaseMediator.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "interface/tutorials/HintDirectionArrowView.h"

class NavigationHint;
struct SetHintDirectionSignal;
struct DisableHintDirectionSignal;
struct FlagCapturingAllowedSignal;
struct LevelPlayStartSignal;
struct ProcessStateWinSignal;

class HintDirectionArrowMediator : public BaseMediator<HintDirectionArrowView> {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void SetTargetTransform(NavigationHint* hint);
    void TargetReached(NavigationHint* hint);
    void ClearSkippableRequests();
    void ShowHint();

    std::vector<NavigationHint*> Requests() const;

private:
    void PointAtFirst();

    SetHintDirectionSignal* setHintDirection = nullptr;
    DisableHintDirectionSignal* disableHintDirection = nullptr;
    FlagCapturingAllowedSignal* flagCapturingAllowed = nullptr;
    LevelPlayStartSignal* levelPlayStart = nullptr;
    ProcessStateWinSignal* processStateWin = nullptr;
    std::vector<engine::Handle<NavigationHint>> requests;
    engine::ScopedConnection onSet, onDisable, onFlag, onPlay, onWin;
};
