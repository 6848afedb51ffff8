// Connects the hero to the game: drags from the touch manager start and steer his walk, lifting the finger
// stops him, enemy deaths and region ends reach him, and his attack-range trigger fills his list of
// enemies in range.
#pragma once
#include <vector>

#include "battle/player/PlayerCharacterView.h"
#include "core/context/BaseMediator.h"
#include "core/services/ITriggerEventsListener.h"
#include "engine/Event.h"

class TouchManager;
class PlayerOptions;
class BattleSounds;

class PlayerCharacterMediator : public BaseMediator<PlayerCharacterView>, public ITriggerEventsListener {
public:
    void Inject(di::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;
    // Step sounds while he walks.
    void Update() override;

    void OnTriggerEnterSent(engine::Collider& other) override;
    void OnTriggerStaySent(engine::Collider&) override {}
    void OnTriggerExitSent(engine::Collider& other) override;

    bool IsMoving() const { return isMoving; }
    float MovingTouchShift() const { return movingTouchShift; }

private:
    void ProcessTouchMoved();
    void PlaceAtStart();

    float movingTouchShift = 0.f;
    bool isMoving = false;
    float stepPeriod = 0.2f;
    float lastStepTime = 0.f;
    int stepSoundId = -1;

    di::Injector* injector = nullptr;
    TouchManager* touches = nullptr;
    PlayerOptions* playerOptions = nullptr;
    IGameModel* model = nullptr;
    BattleSounds* sounds = nullptr;
    std::vector<engine::ScopedConnection> connections;
};
