// The pool of one-shot sound objects. A returned sound is reset (stopped, clip cleared, timers cleared)
// and sleeps deactivated under the sounds container.
#pragma once
#include "engine/ObjectPool.h"

namespace di {
class Injector;
}
namespace engine {
class Transform;
}
class PrefabsManager;
class CommonOptions;
class GameSound;

class SoundsPool {
public:
    static constexpr bool CollectionChecks = true;
    static constexpr std::size_t MaxSize = 30;
    static constexpr std::size_t InitialCapacity = 0;
    static constexpr int defaultPoolSize = 15;

    void Inject(di::Injector& in);
    // Idle sounds wait under the common options' sounds container, or the one given; 15 are made now.
    void Init();
    void Init(engine::Transform* container);

    // Hands a taken sound back (once: a second return is refused by the pool).
    void ReturnSound(GameSound& sound);

    engine::ObjectPool<GameSound*> Pool{nullptr};

private:
    PrefabsManager* prefabs = nullptr;
    CommonOptions* commonOptions = nullptr;
    engine::Transform* container = nullptr;
};
