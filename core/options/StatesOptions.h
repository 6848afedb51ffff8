// The map's regions: the player's own and the enemy regions in scene order, and their showing tuning.
#pragma once
#include <vector>

#include "core/options/BaseOptions.h"

namespace engine {
class Transform;
}
class IState;
class IEnemyState;
struct WinLoseMaterialInfo;

class StatesOptions : public BaseOptions {
public:
    IState* PlayerState = nullptr; // the player's own region
    engine::Transform* PropsContainer = nullptr;
    std::vector<IEnemyState*> EnemyStates; // set by the map builder
    float TowerPointShowingTime = 0.f;
    float TowerPointShowingDelay = 0.f;
    std::vector<WinLoseMaterialInfo*> MaterialReplacingInfos;

    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "StatesOptions"; }
    void ReadSceneData(const json::Json& s, const json::Reader& r) override;
};
