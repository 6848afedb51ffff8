// A region of the map as other subsystems see it: the player's own region and every enemy region.
// Everything that belongs to a region lies below its transform.
#pragma once
#include <string>
#include <vector>

#include "core/prefabs/Prefabs.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class IState {
public:
    virtual ~IState() = default;

    virtual const std::string& Id() const = 0;
    virtual int Order() const = 0;
    virtual engine::Transform& StateTransform() const = 0;
    // Template of the camp's tower point in this region.
    virtual Prefabs CampTowerPointType() const = 0;
    virtual const std::vector<engine::GameObject*>& TowerPoints() const = 0;
    virtual const std::vector<engine::GameObject*>& WinShowingObjects() const = 0;
};
