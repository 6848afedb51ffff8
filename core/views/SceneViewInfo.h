// One requested popup scene: its type, the scene once loaded, and what the popup is shown with.
#pragma once
#include <any>

#include "core/views/SceneViewType.h"

namespace engine {
class Scene;
}

class SceneViewInfo {
public:
    SceneViewInfo(SceneViewType type, std::any parameters, bool activateOnLoaded)
        : Type(type), Parameters(std::move(parameters)), ActivateOnLoaded(activateOnLoaded) {}

    SceneViewType Type;
    engine::Scene* Scene = nullptr; // null while loading, or when the popup has no scene of its own
    int SceneHandle = 0;            // the engine's handle of that scene, which tells two copies apart
    std::any Parameters;            // e.g. IEnemyState* for the won popup, const WeaponInfo* for a new weapon
    bool ActivateOnLoaded = true;
};
