// An enemy region as other subsystems see it: its multipliers, waves, flag, attackers, win reward and the
// looks it changes to when won.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "core/states/IState.h"

namespace engine {
class Renderer;
}
class StateFlag;

class IEnemyState : public IState {
public:
    virtual engine::Renderer* BorderRenderer() const = 0;
    virtual float EnemySpeedMultiplier() const = 0;
    virtual float EnemyHpMultiplier() const = 0;
    // The waves in order: element 0 holds the placed first wave, the others are barracks. A wave object is
    // deactivated once its wave is done.
    virtual const std::vector<engine::GameObject*>& WaveObjects() const = 0;
    virtual engine::Transform* StateProps() const = 0;
    virtual glm::vec3 StatePosition() const = 0;
    virtual StateFlag& Flag() const = 0;
    // The flag's own transform, for those that only point at it.
    virtual engine::Transform& FlagTransform() const = 0;
    // Parents the region's living attackers; an enemy leaves it as it dies.
    virtual engine::Transform& AttackingEnemies() const = 0;
    virtual engine::GameObject* WinVirtualCamera() const = 0;
    // Where the camp stops on its path once this region is won.
    virtual double CampSplinePosition() const = 0;
    virtual void SetCampSplinePosition(double value) = 0;
    virtual int WinRewardAmount() const = 0;
    virtual bool ChangeCampPosition() const = 0;

    virtual void ChangeToWinFloorMaterial(float time) = 0;
    virtual void ShowWinObjects(float time) = 0;
    virtual void HideEnemyObjects(float time) = 0;
};
