// Sits on a collider and forwards its trigger contacts to a listener elsewhere (the camp, tower points,
// towers, the attack point, coin piles), while its own object is active.
#pragma once
#include "core/services/ITriggerEventsListener.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class TriggerEventsSender : public engine::Component {
public:
    // The listener is a scene component; the sender stops forwarding once it is destroyed.
    void SetListener(ITriggerEventsListener* value);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    ITriggerEventsListener* Target() const;
    engine::Handle<ITriggerEventsListener> listener;
};
