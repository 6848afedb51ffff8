/*
 * Passes the enter, stay and exit contacts of this object on to one listener, which SetListener
 * sets and Target looks up at each contact, so that a switched-off object forwards nothing.
 */
#include "core/services/TriggerEventsSender.h"

#include "core/debug/Debugger.h"
#include "engine/GameObject.h"

void TriggerEventsSender::SetListener(ITriggerEventsListener* value) {
    listener.Reset(value);
    // Null clears the listener silently; a non-null value that leaves the handle empty is
    // reported.
    if (value && !listener)
        Debugger::LogError("TriggerEventsSender -> SetListener -> Listener is not a scene component",
                           &gameObject());
}

ITriggerEventsListener* TriggerEventsSender::Target() const {
    return gameObject().activeSelf() ? listener.Get() : nullptr;
}

void TriggerEventsSender::OnTriggerEnter(engine::Collider& other) {
    if (auto* target = Target()) target->OnTriggerEnterSent(other);
}

void TriggerEventsSender::OnTriggerStay(engine::Collider& other) {
    if (auto* target = Target()) target->OnTriggerStaySent(other);
}

void TriggerEventsSender::OnTriggerExit(engine::Collider& other) {
    if (auto* target = Target()) target->OnTriggerExitSent(other);
}
