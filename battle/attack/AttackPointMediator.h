// Starts the attack on the region next to the camp once the hero has held its attack point: only the
// point of the region the camp holds takes part, and only once.
#pragma once
#include "battle/attack/AttackPointView.h"
#include <glm/vec3.hpp>

#include "core/context/BaseMediator.h"
#include "core/services/ITriggerEventsListener.h"
#include "engine/Event.h"

class EventsManager;
class StatesManager;
class HintsManager;
class NavigationHint;
class BattleSounds;
struct StartAttackSignal;

class AttackPointMediator : public BaseMediator<AttackPointView>, public ITriggerEventsListener {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void OnTriggerEnterSent(engine::Collider& other) override;
    void OnTriggerStaySent(engine::Collider&) override {}
    void OnTriggerExitSent(engine::Collider& other) override;
    void ProcessPointFillDone();

private:
    bool IsInHeldRegion() const;
    void Show();

    StatesManager* statesManager = nullptr;
    EventsManager* events = nullptr;
    StartAttackSignal* startAttack = nullptr;
    HintsManager* hintsManager = nullptr;
    BattleSounds* sounds = nullptr;
    NavigationHint* navigationHint = nullptr;
    bool listening = false;
    engine::ScopedConnection onFillDone;
    engine::ScopedConnection onRegionChanged;
    glm::vec3 shownScale{1.f};
};
