// Writes the region configuration into the main scene's regions before the context is built, and
// activates the main scene's start objects once the loading scene has gone.
#pragma once
#include <string_view>
#include <vector>

#include "core/levels/IRemoteInitializator.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
}
class EnemiesStateView;

class RemoteInitializator : public engine::Component, public IRemoteInitializator {
public:
    // Editor data: every enemy region, by ascending order; the objects kept inactive until loading ends.
    std::vector<EnemiesStateView*> enemyStates;
    std::vector<engine::GameObject*> initActivatingObjects;

    void Awake() override;
    void OnDestroy() override;
    void InitRemoteStateInfo(const StateRemoteInfo& info) override;
    void ProcessSceneUnloaded(std::string_view sceneName) override;

    bool StartObjectsActivated() const { return activated; }
    int AppliedRecords() const { return applied; }

private:
    engine::ScopedConnection onSceneUnloaded;
    bool activated = false;
    int applied = 0;
};
