// Builds the flying currency and the gain counters on the HUD: the flying icons above everything
// under `parent`, and one gain counter per currency stacking under the counters' base point.
#pragma once
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

struct CurrencyEffects {
    engine::GameObject* flyingCurrency = nullptr;
    engine::GameObject* softGain = nullptr;
    engine::GameObject* hardGain = nullptr;
};

// `basePoint` is where the first gain counter shows, in the parent's reference units from its top left.
CurrencyEffects BuildCurrencyEffects(engine::GameObject& parent, glm::vec2 basePoint = {195.f, -280.f});
