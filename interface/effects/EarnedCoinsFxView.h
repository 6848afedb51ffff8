// A gain counter of the HUD, one per currency: "+" and the amount gained, counting up in steps, rising
// and growing with the total, fading out after a quiet time; counters showing at once stack on the
// shared spawn-point manager, and a counter slides down when the one below it goes.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/context/BaseView.h"
#include "core/types/CurrencyType.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Text;
}
class CommonOptions;

// The stack of the counters' places: the scene's base points, then the place above each counter shown.
class EarnCurrencySpawnPointManager : public engine::Component {
public:
    std::vector<engine::Transform*> listOfMaxHeightPoints;
    engine::Event<int> OnRemoveMaxHeightPointSignal;

    // Appends the point and returns the index of the one before it (-1 for an empty stack).
    int GetHeighestPointIndex(engine::Transform* point);
    engine::Transform* GetPointByIndex(int index) const;
    void RemoveMaxHeightPoint(engine::Transform* point);
};

class EarnedCoinsFxView : public BaseView {
public:
    // Scene data.
    engine::Transform* fxContainer = nullptr;
    engine::ui::Text* amountText = nullptr;
    EarnCurrencySpawnPointManager* earnCurrencySpawnPointManager = nullptr;
    engine::Transform* spawnNextCurencyPoint = nullptr;
    CurrencyType currencyType = CurrencyType::Soft;
    glm::vec2 minMaxPosY{0.f, 40.f};
    glm::vec2 minMaxScale{1.f, 1.6f};
    glm::ivec2 minMaxIncreasingStep{1, 25};
    float maxAnimatedAmount = 500.f;
    float fadingSpeed = 3.f;
    float movingSpeed = 120.f;
    float scalingSpeed = 2.f;
    float pointTrackingSpeed = 2.f; // how fast the counter follows its place in the stack
    float increasingDelay = 0.05f;
    float hidingDelay = 1.2f;
    float disablingColorValue = 0.05f;

    void Inject(di::Injector& in) override;
    void Init();
    void ShowAddedCurrency(int amount);

    int CurrentShowingAmount() const { return currentShowingAmount; }
    int CurrentAddingAmount() const { return currentAddingAmount; }
    bool IsShowing() const { return currentShowingRoutine.Running(); }
    engine::Transform* PointToTrack() const { return pointToTrack; }

    void Update() override;
    void OnDisable() override;
    void OnViewDestroy() override;

private:
    void Reset();
    void ChangePointToTrack(int removedIndex);
    void Hide();
    engine::Routine ShowingRoutine();

    CommonOptions* common = nullptr;
    engine::Transform* pointToTrack = nullptr;
    int indexOfChoosenPointToCheck = -1;
    glm::vec3 targetFxContainerPos{0.f};
    glm::vec3 targetFxContainerScale{1.f};
    float targetTextAlpha = 0.f;
    int currentAddingAmount = 0;
    int currentShowingAmount = 0;
    engine::RoutineHandle currentShowingRoutine;
    engine::ScopedConnection onPointRemoved;
    engine::Handle<EarnCurrencySpawnPointManager> manager; // the scene's manager, while it exists
};
