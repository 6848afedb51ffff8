// Finds a chained bullet's next target: the nearest living attacker within the chain radius that the
// chain has not hit yet; without one the bullet goes back to its pool.
#pragma once
#include "battle/bullets/BulletView.h"
#include "core/context/BaseMediator.h"
#include "engine/Event.h"

class IGameModel;

class BulletMediator : public BaseMediator<BulletView> {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void FindNextTarget();

private:
    IGameModel* model = nullptr;
    engine::ScopedConnection onFindNextTarget;
};
