// The flying currency of the HUD: a burst of coin or gem icons leaves a source one after another and
// flies to the counter of its currency. The bursts run on the shared routine runner, so they outlive the
// view's deactivation; the mediator stops them when it goes (icons already flying land).
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/context/BaseView.h"
#include "core/types/CurrencyType.h"
#include "engine/Routine.h"
#include "tween/Ease.h"

namespace engine {
class Transform;
}
class PrefabsManager;
class CommonOptions;
class CoroutineExecutor;
class RandomService;

class FlyingCurrencyView : public BaseView {
public:
    // Scene data.
    engine::Transform* hardCurrencyIcon = nullptr; // optional targets in place of the common options'
    engine::Transform* softCurrencyIcon = nullptr;
    float fullScreenFlyTime = 1.5f;
    glm::vec2 flyTimeErrorMinMax{-0.2f, 0.2f};
    float sendingDelay = 0.05f;
    glm::vec2 sendingDelayErrorMinMax{-0.03f, 0.03f};
    glm::vec2 xPositionOffsetsMinMax{-0.1f, 0.1f}; // of the screen width
    glm::vec2 yPositionOffsetsMinMax{0.05f, 0.1f}; // of the screen height
    tween::Ease movingEaseX = tween::Ease::InSine;
    tween::Ease movingEaseY = tween::Ease::InBack;
    int minAmount = 3;
    glm::ivec2 minAmountRange{0, 50};
    int midAmount = 6;
    glm::ivec2 midAmountRange{51, 300};
    int maxAmount = 10;

    void Inject(di::Injector& in) override;

    void SendCurrency(CurrencyType type, int amount, engine::Transform* source);
    int AmountToRange(int amount) const;
    void StopSending();
    std::size_t SendingCount() const;

private:
    engine::Routine SendingRoutine(CurrencyType type, int count, engine::Transform* source);
    engine::Transform* TargetOf(CurrencyType type) const;
    float Random(glm::vec2 range);

    PrefabsManager* prefabs = nullptr;
    CommonOptions* common = nullptr;
    CoroutineExecutor* executor = nullptr;
    RandomService* random = nullptr;
    std::vector<engine::RoutineHandle> flyingRoutines;
};
