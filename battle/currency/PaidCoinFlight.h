// The coin a standing hero pays into the camp or a tower point: taken from the soft-coin pool, flown from
// his pay point into its target and handed back to the pool when it lands.
#pragma once
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class CurrenciesPool;
class HapticManager;

// A soft coin from the pool, or null when the pool has none.
engine::GameObject* TakePaidCoin(CurrenciesPool& pool);

// Flies the coin from `from` into `to` at `speed` units a second, under `parent`; a light tap when it lands.
void FlyPaidCoin(engine::GameObject& coin, glm::vec3 from, engine::Transform& parent, glm::vec3 to,
                 float speed, CurrenciesPool* pool, HapticManager* haptics);
