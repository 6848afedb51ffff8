/*
 * Switches a component between live and dark, has the engine relist it when its work changes, and
 * passes its routines to the scheduler. `enabledSelf` is only the component's own setting; going
 * live here also needs an active object. SetEnabled goes through GoLive and GoDark, which set
 * `live` before they relist.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Component::~Component() = default;

std::uint32_t detail::NextComponentClassId() {
    static std::uint32_t next = 0;
    return ++next;
}

Transform& Component::transform() const { return owner->transform(); }
const std::string& Component::name() const { return owner->name(); }
bool Component::CompareTag(std::string_view tag) const { return owner->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    enabledSelf = value;
    // The setting is kept even while the object is inactive; only the switch to live or dark is
    // skipped.
    if (destroyed || !owner || !owner->activeInHierarchy()) return;
    if (value && !live) {
        GoLive();
    } else if (!value && live) {
        GoDark();
        OnDisable();
    }
}

void Component::SetIdle(unsigned char phases, bool idle) {
    // With Update (2) already idle, adding LateUpdate (4) gives 6; clearing Update then leaves 4.
    const unsigned char now = idle ? idleWork | phases : idleWork & ~phases;
    if (now == idleWork) return;
    idleWork = now;
    if (live)
        if (auto* engine = Engine::TryCurrent()) engine->Relist(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // As the engine does: an inactive object cannot start routines; an active one can, even in Awake.
    if (destroyed || !owner || !owner->activeInHierarchy()) return {};
    startedRoutines = true;
    return Engine::Current().Routines().Start(std::move(routine), this, GetLifetime());
}

void Component::StopCoroutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() {
    if (!startedRoutines) return;
    if (auto* e = Engine::TryCurrent()) e->Routines().StopAllOf(this);
}

void Component::GoLive() {
    live = true;
    if (auto* engine = Engine::TryCurrent()) {
        engine->Relist(this);
        if (!started) engine->NoteLiveUnstarted(*this);
    }
    // OnEnable runs last because it may call SetEnabled(false), which needs `live` already set to
    // take effect.
    OnEnable();
}

void Component::GoDark() {
    live = false;
    if (listedWork)
        if (auto* engine = Engine::TryCurrent()) engine->Relist(this);
}

} // namespace engine
