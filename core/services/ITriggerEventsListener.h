// Receives the trigger contacts of a collider on another object, forwarded by a TriggerEventsSender.
#pragma once

namespace engine {
class Collider;
}

class ITriggerEventsListener {
public:
    virtual ~ITriggerEventsListener() = default;
    virtual void OnTriggerEnterSent(engine::Collider& other) = 0;
    virtual void OnTriggerStaySent(engine::Collider& other) = 0;
    virtual void OnTriggerExitSent(engine::Collider& other) = 0;
};
