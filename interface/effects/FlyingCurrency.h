// One flying coin or gem of the HUD: shows the face of its currency and flies to its counter's icon on
// real time, each axis with its own ease; it is destroyed when it lands.
#pragma once
#include <glm/glm.hpp>

#include "core/types/CurrencyType.h"
#include "engine/Component.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

struct FlyingCurrencyParams {
    CurrencyType currencyType = CurrencyType::Soft;
    engine::Transform* targetTrans = nullptr;
    float time = 2.f;
    tween::Ease movingEaseX = tween::Ease::Linear;
    tween::Ease movingEaseY = tween::Ease::Linear;
};

class FlyingCurrency : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/UI/FlyingCurrency";

    engine::GameObject* SoftCurrencyGo = nullptr;
    engine::GameObject* HardCurrencyGo = nullptr;

    void Send(const FlyingCurrencyParams& params);
    bool IsFlying() const { return flightY.IsActive(); }
    // Icons that reached their counter in this process, and where the last one landed (screen pixels).
    static int LandedCount();
    static glm::vec3 LastLanding();

    void OnDestroy() override;

private:
    tween::Tweener flightX;
    tween::Tweener flightY;
    bool destroying = false;
};

// Registers the icon's template under its resource path.
void RegisterFlyingCurrencyTemplate();
