// Scene queries and the settings of the physics world: overlap tests and ray casts by layer mask,
// gravity, which layers touch each other. Queries see poses as of the last fixed step (a collider enabled
// since counts at its pose when enabled) and layers as they are now. The settings are process-wide.
#pragma once
#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    static inline glm::vec3 gravity{0.f, -9.81f, 0.f};
    static inline bool queriesHitTriggers = true;

    // Enabled colliders on the mask's layers that touch or lie inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a buffer the caller keeps (cleared first), so a query allocates nothing once it has
    // grown; returns how many were found.
    static std::size_t OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The colliders OverlapSphere finds, in its order, that are attached to a body that is not kinematic
    // (the bodies a blast can push), without walking the parts of the world that hold none.
    static std::size_t OverlapSphereOfLooseBodies(const glm::vec3& center, float radius,
                                                  std::vector<Collider*>& results, int layerMask = AllLayers,
                                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hit along the ray within maxDistance, on the mask's layers. A ray that starts inside a
    // collider does not hit it.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Layers that ignore each other neither collide nor raise trigger contacts.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

} // namespace engine
