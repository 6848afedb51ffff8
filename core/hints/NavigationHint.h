// A target the hint arrow can point at. Hints form chains: activating one also activates those that
// follow it, each raising a direction request; a show-once hint is recorded the moment it is activated
// and, once used, cuts the chain behind it for good.
#pragma once
#include <string>

#include "core/hints/HintType.h"
#include "engine/Component.h"

namespace engine {
class Transform;
}
struct SetHintDirectionSignal;
struct DisableHintDirectionSignal;
struct NavigationHintUsed;

class NavigationHint : public engine::Component {
public:
    // Scene data.
    std::string id;
    bool ShowOnce = false;
    bool CanSkip = false;
    ::HintType HintType = ::HintType::Currency;
    engine::Transform* Target = nullptr;
    // The scene data names the target by its object's path ("Parent/Child"); the scene builder sets
    // `Target` from it. Targets that other components set at run time (the flag, the camp) have none.
    std::string targetPath;
    NavigationHint* PreviousHint = nullptr;
    NavigationHint* NextHint = nullptr;

    // Handed over by the hints manager.
    SetHintDirectionSignal* setHintDirectionSignal = nullptr;
    DisableHintDirectionSignal* disableHintDirectionSignal = nullptr;
    NavigationHintUsed* navigationHintUsed = nullptr;

    void SetActive();
    void Disable();
    void Skip() {
        isActivated = true;
        used = ShowOnce;
    }
    // A show-once hint that was used stays used.
    void ResetHint() {
        if (!used) isActivated = false;
    }
    bool IsActivated() const { return isActivated; }

private:
    bool isActivated = false;
    bool used = false;
};
