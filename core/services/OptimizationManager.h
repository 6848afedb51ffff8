// Per-frame work done for all coin and money pickups at once, instead of a script on each: the pickups
// on the ground spin, and collected pickups fly to the origin of their collector.
#pragma once
#include <functional>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "core/pools/CurrenciesPool.h"
#include "engine/Callback.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace di {
class Injector;
}
namespace engine {
class Transform;
class GameObject;
} // namespace engine
class IGameModel;
class CoroutineExecutor;
class OptimizationOptions;
class CurrenciesPool;

class OptimizationManager {
public:
    static constexpr std::size_t MaxCollectingInfos = 50;

    struct CollectingCurrencyInfo {
        engine::Callback<void()> OnComplete;
        float CurrentMovingTime = 0.f;
        float TargetMovingTime = 0.f;
        engine::Handle<engine::GameObject> CurrencyObject; // the pickup (its transform flies)
        glm::vec3 StartPosition{0.f};
        glm::vec3 TargetPosition{0.f};
        // The lerp value and the x and z of the last write (a NaN before the first): a pass that finds both
        // as they were has nothing to do for the coin.
        float placedAt = std::numeric_limits<float>::quiet_NaN(), placedX = 0.f, placedZ = 0.f;
        bool finished = false; // arrived: its place waits for the list's squeeze
        float LerpValue() const { return TargetMovingTime > 0.f ? CurrentMovingTime / TargetMovingTime : 1.f; }
    };

    void Inject(di::Injector& in);
    // Starts the spinning and flying routines on the routine runner.
    void Init();

    // Flies the pickup from its local position to its parent's origin (x and z) in `movingTime`
    // seconds of game time, then calls `onComplete`.
    void AddCollectingCurrency(engine::Transform& currency, float movingTime, engine::Callback<void()> onComplete);
    std::size_t CollectingCount() const { return collectingCurrencyInfos.size() - finishedCount; }

    // The pickups out of their pools (the currencies pool keeps these lists).
    CurrenciesPool::SpinningList RotatingCoins;
    CurrenciesPool::SpinningList RotatingMoneys;

    // One pass of each job over `deltaTime` seconds (what the routines do every frame).
    void SpinPickups(float deltaTime);
    void MoveCollectingCurrencies(float deltaTime);

private:
    void Squeeze(); // takes the arrivals' places out, the flights keeping their order
    engine::Routine RotateCurrenciesRoutine();
    engine::Routine MoveCollectingCurrenciesRoutine();

    IGameModel* model = nullptr;
    CoroutineExecutor* executor = nullptr;
    OptimizationOptions* options = nullptr;
    std::vector<CollectingCurrencyInfo> collectingCurrencyInfos;
    std::size_t finishedCount = 0;            // flights arrived whose places are still in the list
    std::vector<CollectingCurrencyInfo> done; // reused for the completions of a pass
};
