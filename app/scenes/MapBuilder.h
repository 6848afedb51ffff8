// Builds the main scene's map from the "Map" section of its scene data: the ground, the player's region
// with the camp, the hero and the first attack point, the chain of enemy regions (gates, flag, barracks
// with their stages, placed enemies, defence points, tower points, the next attack point), the enemy
// path to the camp, the containers and the camera rig. Values a level designer tunes live in the data.
#pragma once
#include <string>
#include <vector>

#include "core/json/JsonFields.h"

namespace engine {
class GameObject;
class Transform;
class Camera;
} // namespace engine
namespace spline {
class SplinePath;
class PathFollower;
}
class EnemiesStateView;
class PlayerStateView;
class PlayerCharacterView;

namespace ironcamp {

// What the scene builder hands on to the option components.
struct BuiltMap {
    engine::Camera* camera = nullptr;
    PlayerCharacterView* hero = nullptr;
    engine::Transform* respawnPoint = nullptr;
    engine::Transform* camp = nullptr;
    spline::SplinePath* enemyPath = nullptr;
    std::vector<EnemiesStateView*> regions;
    PlayerStateView* playerState = nullptr;
    engine::Transform* enemiesPool = nullptr;
    engine::Transform* fxPool = nullptr;
    engine::Transform* bullets = nullptr;
    engine::Transform* currencies = nullptr;
    engine::Transform* coinsPool = nullptr;
    engine::Transform* sounds = nullptr;
    engine::Transform* props = nullptr;
    engine::GameObject* playerVirtualCamera = nullptr;
    // The camp's drive after a win: its standing body, its truck, the follower on its path, and the rig
    // that watches it.
    engine::Transform* campBody = nullptr;
    engine::Transform* truckBody = nullptr;
    spline::PathFollower* campFollower = nullptr;
    engine::GameObject* campVirtualCamera = nullptr;
};

// `map` is the "Map" section; `file` names the data file in error lines. Bad or missing values are
// logged with their key and take their defaults, so the map is always playable.
BuiltMap BuildMap(const json::Json& map, const std::string& file);

} // namespace ironcamp
