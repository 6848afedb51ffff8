/*
 * Keeps named parameter values in a hash-keyed map and moves a current and an optional next state
 * through a shared, read-only controller. Game code writes parameters through the setters, which
 * go through Slot; each frame Update scales the time and hands it to Advance, which moves the
 * playing states on, then tests transitions with Passes and applies the first that holds with
 * Fire. Rebind puts everything back to the controller's defaults. A disable only marks that reset
 * as due, so the entry points that write or play run it first, before they touch any state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// Each distinct complaint once per run: animators are set every frame and pooled by the dozen.
bool FirstTime(const std::string& complaint) {
    static std::unordered_set<std::string> said;
    return said.insert(complaint).second;
}

} // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = AnimatorStringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

// Rebinding at once drops the values set under the previous controller, or before there was one,
// so parameters must be set after the controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    Rebind();
}

void Animator::Rebind() {
    values.clear();
    // A default Playing has state -1, which the rest of the class reads as "nothing plays".
    current = {};
    next = {};
    // Cleared before the early return too: with no controller the reset is still done, and
    // SetController rebinds again when one arrives.
    needsRebind = false;
    if (!controller) {
        RestWhileIdle();
        return;
    }
    for (const auto& p : controller->parameters)
        values[p.nameHash] = {p.type, p.defaultValue};
    // The guard keeps clamp from getting an upper bound of -1, below its lower one. With three
    // states a default index of 5 becomes 2.
    if (!controller->states.empty())
        current.state =
            std::clamp(controller->defaultState, 0, static_cast<int>(controller->states.size()) - 1);
    RestWhileIdle();
}

void Animator::RestWhileIdle() {
    // Without a controller or a state there is nothing to play: the frame passes it by until it has one
    // (Rebind and Play are the only ways to one, and both come here).
    SetIdle(WorkUpdate, !controller || current.state < 0);
}

// Finds the value a setter may write, or null if the write must be dropped. A pending reset runs
// first; otherwise the next Rebind would wipe out what is written now. The pointer holds only
// until the next Rebind clears the map.
Animator::Value* Animator::Slot(int hash, AnimatorParameterType type, std::string_view name) {
    if (needsRebind) Rebind();
    auto it = values.find(hash);
    if (it == values.end()) {
        // Not declared: kept anyway so that code and tests can read it back, but no transition can use it.
        if (controller && !name.empty() && FirstTime(controller->name + "|" + std::string(name)))
            Log::Warning("Animator -> Set -> " + controller->name + " has no parameter \"" +
                         std::string(name) + "\"");
        // The first write fixes the type of an undeclared parameter: a later set of another type
        // is refused below.
        return &(values[hash] = {type, 0.f});
    }
    if (it->second.type != type) {
        const std::string label = name.empty() ? std::to_string(hash) : std::string(name);
        if (FirstTime("type|" + label))
            Log::Warning("Animator -> Set -> parameter \"" + label + "\" is a " + TypeName(it->second.type) +
                         ", not a " + TypeName(type));
        return nullptr;
    }
    return &it->second;
}

const Animator::Value* Animator::Find(int hash) const {
    auto it = values.find(hash);
    return it == values.end() ? nullptr : &it->second;
}

// The setters share one float per parameter, so a bool is kept as 1 or 0 and Passes can compare
// any type the same way.
void Animator::SetBool(int hash, bool value, std::string_view name) {
    if (Value* v = Slot(hash, AnimatorParameterType::Bool, name)) v->number = value ? 1.f : 0.f;
}
// A parameter that is missing or of another type reads as false without a warning. The getters do
// not run a pending reset, so after a disable they still answer with the old values until
// something rebinds.
bool Animator::GetBool(int hash) const {
    const Value* v = Find(hash);
    return v && v->type == AnimatorParameterType::Bool && v->number != 0.f;
}
void Animator::SetFloat(int hash, float value, std::string_view name) {
    if (Value* v = Slot(hash, AnimatorParameterType::Float, name)) v->number = value;
}
float Animator::GetFloat(int hash) const {
    const Value* v = Find(hash);
    return v && v->type == AnimatorParameterType::Float ? v->number : 0.f;
}
// Kept as a float, which is exact for whole numbers up to 16777216; above that, neighbouring
// values can merge.
void Animator::SetInteger(int hash, int value, std::string_view name) {
    if (Value* v = Slot(hash, AnimatorParameterType::Int, name)) v->number = static_cast<float>(value);
}
int Animator::GetInteger(int hash) const {
    const Value* v = Find(hash);
    return v && v->type == AnimatorParameterType::Int ? static_cast<int>(v->number) : 0;
}
// Stays set until a transition that names it fires, ResetTrigger clears it or a Rebind restores
// the default.
void Animator::SetTrigger(int hash, std::string_view name) {
    if (Value* v = Slot(hash, AnimatorParameterType::Trigger, name)) v->number = 1.f;
}
void Animator::ResetTrigger(int hash) {
    auto it = values.find(hash);
    if (it != values.end() && it->second.type == AnimatorParameterType::Trigger) it->second.number = 0.f;
}
bool Animator::IsTriggerSet(int hash) const {
    const Value* v = Find(hash);
    return v && v->type == AnimatorParameterType::Trigger && v->number != 0.f;
}

// Takes layer 0 only, while Play also accepts -1.
bool Animator::HasState(int layer, int stateHash) const {
    return layer == 0 && controller && controller->FindState(stateHash) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

// Drops a running blend and makes the state current at once. The lookup comes before any change,
// so a missing state leaves what plays untouched.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (needsRebind) Rebind();
    const int index = controller && (layer == -1 || layer == 0) ? controller->FindState(stateHash) : -1;
    if (index < 0) {
        if (FirstTime("play|" + std::to_string(stateHash)))
            Log::Warning("Animator -> Play -> " + name() + ": no state with hash " +
                         std::to_string(stateHash) + " on layer " + std::to_string(layer));
        return;
    }
    const float length = controller->states[static_cast<std::size_t>(index)].length;
    // This test must come before the max below, which would turn the minus infinity of kKeepTime
    // into 0. The position is kept only if the same state already plays alone; a call during a
    // blend starts it from 0.
    if (normalizedTime == kKeepTime) {
        if (index != current.state || next.state >= 0) current.seconds = 0.f;
    } else {
        // From passes to seconds: 0.5 of a state 2 seconds long starts at 1 second. Negative times
        // start at 0.
        current.seconds = std::max(normalizedTime, 0.f) * length;
    }
    current.state = index;
    next = {};
    RestWhileIdle();
}

// Passes done, not wrapped: 3 seconds into a state of length 2 gives 1.5, halfway through the
// second pass. Needs a controller and a valid state index, which the callers check.
float Animator::Normalized(const Playing& p) const {
    return p.seconds / controller->states[static_cast<std::size_t>(p.state)].length;
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
    AnimatorStateInfo info;
    if (!controller || p.state < 0) return info;
    const AnimatorState& s = controller->states[static_cast<std::size_t>(p.state)];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    // An untagged state reports 0, which IsTag never matches.
    info.tagHash = s.tag.empty() ? 0 : AnimatorStringToHash(s.tag);
    info.normalizedTime = Normalized(p);
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

// During a blend this is still the state being left; the one being entered is the next state.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return layer == 0 ? Info(current) : AnimatorStateInfo{};
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return layer == 0 ? Info(next) : AnimatorStateInfo{};
}
bool Animator::IsInTransition(int layer) const {
    return layer == 0 && next.state >= 0;
}

// True if the exit time, when there is one, has been reached and every condition holds. It changes
// nothing, so a trigger survives a failed test.
bool Animator::Passes(const AnimatorTransition& t) const {
    if (t.conditions.empty() && !t.hasExitTime) return false; // it would fire every frame
    // Since the normalized time keeps growing, an exit time once reached stays reached: 0.75 on a
    // looping state of length 2 holds from 1.5 seconds on, in later passes too.
    if (t.hasExitTime && Normalized(current) < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const Value* v = Find(AnimatorStringToHash(c.parameter));
        // A parameter with no value blocks the transition, even for IfNot.
        if (!v) return false;
        const float x = v->number;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            if (x == 0.f) return false;
            break;
        case AnimatorConditionMode::IfNot:
            if (x != 0.f) return false;
            break;
        case AnimatorConditionMode::Greater:
            // Written as a negated comparison so that a NaN value fails here and under Less.
            if (!(x > c.threshold)) return false;
            break;
        case AnimatorConditionMode::Less:
            if (!(x < c.threshold)) return false;
            break;
        case AnimatorConditionMode::Equals:
            // Both sides are cut to whole numbers, so 2.9 equals 2.
            if (static_cast<int>(x) != static_cast<int>(c.threshold)) return false;
            break;
        case AnimatorConditionMode::NotEqual:
            if (static_cast<int>(x) == static_cast<int>(c.threshold)) return false;
            break;
        }
    }
    return true;
}

void Animator::Fire(const AnimatorTransition& t) {
    // Uses up the triggers this transition asked for, so one SetTrigger causes one transition;
    // bools and numbers stay as they are.
    for (const auto& c : t.conditions) {
        auto it = values.find(AnimatorStringToHash(c.parameter));
        if (it != values.end() && it->second.type == AnimatorParameterType::Trigger) it->second.number = 0.f;
    }
    if (t.duration <= 0.f) {
        // Without a duration there is no blend: the target is current at once, from its start.
        current = {t.to, 0.f};
        next = {};
        return;
    }
    next = {t.to, 0.f};
    transitionElapsed = 0.f;
    transitionDuration = t.duration;
}

void Animator::Advance(float seconds) {
    if (needsRebind) Rebind();
    if (!controller || current.state < 0) return;
    const auto& states = controller->states;
    const auto step = [&](Playing& p) {
        // The floor at 0 stops a state with negative speed at its beginning. There is no upper
        // limit, for looping states or others.
        p.seconds = std::max(0.f, p.seconds + seconds * states[static_cast<std::size_t>(p.state)].speed);
    };
    step(current);
    if (next.state >= 0) {
        step(next);
        transitionElapsed += seconds;
        // With a duration of 0.25 and steps of 0.1 the blend ends on the third step. The new state
        // keeps the time it gathered while blending.
        if (transitionElapsed >= transitionDuration) {
            current = next;
            next = {};
        }
        return; // a blend runs to its end before another transition is considered
    }
    // Transitions from any state go before those of the current state, and within each group the
    // order of adding decides. At most one fires per call, so a chain of instant transitions takes
    // one call per link.
    for (const bool anyState : {true, false}) {
        for (const auto& t : controller->transitions) {
            if ((t.from == AnimatorTransition::kAnyState) != anyState) continue;
            if (!anyState && t.from != current.state) continue;
            // Otherwise a bool left on would restart the state on every call.
            if (anyState && t.to == current.state && !t.canTransitionToSelf) continue;
            if (Passes(t)) {
                Fire(t);
                return;
            }
        }
    }
}

void Animator::OnEnable() {
    if (needsRebind) Rebind();
}

void Animator::OnDisable() {
    // Only marked here; the reset waits for the next enable, set, Play, Advance or Update.
    if (!keepAnimatorStateOnDisable) needsRebind = true;
}

void Animator::Update() {
    // Most animators in a battle have nothing to play (an enemy's has no controller): those rest from
    // Update (RestWhileIdle); this check stays for a call in the frame that made it idle.
    if (needsRebind) Rebind();
    if (!controller || current.state < 0) return;
    const float dt =
        updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // The animator's speed multiplies with the state's own in Advance: 0.02 seconds at speed 2 in
    // a state of speed 0.5 moves it on by 0.02.
    Advance(dt * speed);
}

} // namespace engine
