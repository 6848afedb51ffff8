// Wires the scene's navigation hints to the direction signals at start-up, skips the show-once hints
// the player has already used, and records newly used ones in the saved data.
#pragma once
#include <string>

#include "core/hints/HintType.h"
#include "engine/Event.h"

namespace di {
class Injector;
}
class HintsOptions;
class DataManager;
class NavigationHint;
struct SetHintDirectionSignal;
struct DisableHintDirectionSignal;
struct NavigationHintUsed;

class HintsManager {
public:
    void Inject(di::Injector& in);
    void Init();
    void SaveUsedHint(const std::string& id);
    // The first hint of the type, or null; callers test for it.
    NavigationHint* GetHintByType(HintType type) const;

private:
    HintsOptions* options = nullptr;
    DataManager* data = nullptr;
    SetHintDirectionSignal* setHintDirection = nullptr;
    DisableHintDirectionSignal* disableHintDirection = nullptr;
    NavigationHintUsed* hintUsed = nullptr;
    engine::ScopedConnection onHintUsed;
};
