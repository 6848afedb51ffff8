// Distances and caches of distance optimisation, and the coin sound's and coins' motion tuning.
#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "core/options/BaseOptions.h"
#include "tween/Ease.h"

class OptimizationOptions : public BaseOptions {
public:
    float EnemyStatesEnablingDistance = 0.f;
    float WinStatesEnablingDistance = 0.f;
    int AlwaysEnableMaxStatesCount = 0;
    std::vector<int> CahcedPrefabs; // Prefabs values
    std::vector<int> CachedTowers;  // TowerType values
    float MinCoinSoundDelay = 0.25f;
    float CoinsRotatingSpeed = 0.f;
    glm::vec3 CoinsRotatingAxis{0.f, 0.f, 1.f};
    float MoneyRotatingSpeed = 0.f;
    glm::vec3 MoneyRotatingAxis{0.f, 1.f, 0.f};
    tween::Ease MovingEaseX = tween::Ease::Unset; // the scene data names them ("InBack")
    tween::Ease MovingEaseZ = tween::Ease::Unset;

    // Authoring: the eases the game is tuned for.
    void SetEase() {
        MovingEaseX = tween::Ease::InBack;
        MovingEaseZ = tween::Ease::InCubic;
    }

    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "OptimizationOptions"; }
    void ReadSceneData(const json::Json& s, const json::Reader& r) override;
};
