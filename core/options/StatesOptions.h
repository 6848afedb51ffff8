// The map's regions: the player's own and the enemy regions in scene order, and their showing tuning.
#pragma once
#include <vector>

#include "core/options/BaseOptions.h"

namespace engine {
class Transform;
}
class PlayerStateView;
class EnemiesStateView;
struct WinLoseMaterialInfo;

class StatesOptions : public BaseOptions {
public:
    PlayerStateView* PlayerState = nullptr;
    engine::Transform* PropsContainer = nullptr;
    std::vector<EnemiesStateView*> EnemyStates; // set by the map builder
    float TowerPointShowingTime = 0.f;
    float TowerPointShowingDelay = 0.f;
    std::vector<WinLoseMaterialInfo*> MaterialReplacingInfos;

    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "StatesOptions"; }
    void ReadSceneData(const json::Json& s, const json::Reader& r) override;
};
