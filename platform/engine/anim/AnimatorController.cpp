/*
 * Builds the state graph that animators play, either by chained calls from code or from JSON text.
 * Names are turned into hashes as parameters and states are added, and AddTransition resolves a
 * transition's state names into indexes, so states have to be added before the transitions and the
 * default state that refer to them. FromJson feeds a document through the same Add calls in that
 * order and gives back either a complete controller or null with a logged error; Load fetches the
 * text for it.
 */
#include "engine/anim/AnimatorController.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

// Game code may keep the result as an id, so names must be spelled exactly alike, case included.
// The cast can give a negative number, which is as valid a hash as any other: do not use the sign
// to mean "none".
int AnimatorStringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u; // FNV-1a
    // Read as unsigned so that bytes from 128 up are not sign-extended, which would give other
    // hashes where char is signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Holds names only; the indexes that Animator follows are filled in by AddTransition.
AnimatorTransition AnimatorTransition::Between(std::string from, std::string to) {
    AnimatorTransition t;
    t.fromName = std::move(from);
    t.toName = std::move(to);
    return t;
}

AnimatorTransition AnimatorTransition::FromAnyState(std::string to) {
    // An empty source name is what AddTransition takes as "from any state".
    return Between({}, std::move(to));
}

// Conditions add up: Animator fires the transition only when all of them hold. The threshold is
// not read for If and IfNot. Each of these calls returns the transition itself, so they can be
// chained.
AnimatorTransition& AnimatorTransition::If(std::string parameter) {
    conditions.push_back({std::move(parameter), AnimatorConditionMode::If, 0.f});
    return *this;
}
AnimatorTransition& AnimatorTransition::IfNot(std::string parameter) {
    conditions.push_back({std::move(parameter), AnimatorConditionMode::IfNot, 0.f});
    return *this;
}
AnimatorTransition& AnimatorTransition::Greater(std::string parameter, float threshold) {
    conditions.push_back({std::move(parameter), AnimatorConditionMode::Greater, threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::Less(std::string parameter, float threshold) {
    conditions.push_back({std::move(parameter), AnimatorConditionMode::Less, threshold});
    return *this;
}
// Stored as a float like the other thresholds and cut back to a whole number when compared.
AnimatorTransition& AnimatorTransition::Equals(std::string parameter, int value) {
    conditions.push_back({std::move(parameter), AnimatorConditionMode::Equals, static_cast<float>(value)});
    return *this;
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string parameter, int value) {
    conditions.push_back({std::move(parameter), AnimatorConditionMode::NotEqual, static_cast<float>(value)});
    return *this;
}
// Counted in passes of the state, not seconds: 1 is the end of the first pass, 1.5 the middle of
// the second.
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}
// In seconds, unlike the exit time. At 0 or below the switch is instant.
AnimatorTransition& AnimatorTransition::Duration(float seconds) {
    duration = seconds;
    return *this;
}
AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

// Adding a name again replaces its type and default in place, so each hash has one entry and the
// parameters keep their order.
AnimatorController& AnimatorController::AddParameter(std::string parameterName, AnimatorParameterType type,
                                                     float defaultValue) {
    // Taken before the name is moved into the list below.
    const int hash = AnimatorStringToHash(parameterName);
    for (auto& p : parameters)
        if (p.nameHash == hash) {
            p.type = type;
            p.defaultValue = defaultValue;
            return *this;
        }
    parameters.push_back({std::move(parameterName), hash, type, defaultValue});
    return *this;
}

// Does not look for duplicates: a second state of the same name is appended, but FindState keeps
// answering with the first.
AnimatorController& AnimatorController::AddState(std::string stateName, float length, bool loop,
                                                 float speed) {
    AnimatorState s;
    // Both hashes are made before the name is moved away. Either one finds the state later.
    s.nameHash = AnimatorStringToHash(stateName);
    s.fullPathHash = AnimatorStringToHash(std::string(kLayerName) + "." + stateName);
    s.name = std::move(stateName);
    // Animator divides by the length, so zero, negative and NaN lengths become 1 second.
    s.length = length > 0.f ? length : 1.f;
    s.loop = loop;
    s.speed = speed;
    states.push_back(std::move(s));
    return *this;
}

// Overwrites any indexes the transition came with by looking up its names. Both ends must be known
// before it is added, so a failure leaves the list as it was. The order of adding matters, as
// Animator takes the first transition that passes.
bool AnimatorController::AddTransition(AnimatorTransition transition) {
    transition.from = AnimatorTransition::kAnyState;
    if (!transition.fromName.empty()) {
        transition.from = FindState(AnimatorStringToHash(transition.fromName));
        if (transition.from < 0) {
            Log::Error("AnimatorController -> AddTransition -> " + name + ": no state \"" +
                       transition.fromName + "\"");
            return false;
        }
    }
    transition.to = FindState(AnimatorStringToHash(transition.toName));
    if (transition.to < 0) {
        Log::Error("AnimatorController -> AddTransition -> " + name + ": no state \"" + transition.toName +
                   "\"");
        return false;
    }
    transitions.push_back(std::move(transition));
    return true;
}

// On an unknown name the earlier default stays.
bool AnimatorController::SetDefaultState(std::string_view stateName) {
    const int i = FindState(AnimatorStringToHash(stateName));
    if (i < 0) {
        Log::Error("AnimatorController -> SetDefaultState -> " + name + ": no state \"" +
                   std::string(stateName) + "\"");
        return false;
    }
    defaultState = i;
    return true;
}

// Returns the index of the first state whose short or full path hash matches, or -1. Transitions
// hold such indexes, so removing or reordering states would make them point at the wrong ones.
int AnimatorController::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the parameter list, so adding another parameter may invalidate it.
const AnimatorParameter* AnimatorController::FindParameter(int hash) const {
    for (auto& p : parameters)
        if (p.nameHash == hash) return &p;
    return nullptr;
}

namespace {

using nlohmann::json;

// The match is exact, including case; the caller turns an empty result into an error.
std::optional<AnimatorParameterType> ParameterType(const std::string& text) {
    if (text == "float") return AnimatorParameterType::Float;
    if (text == "int") return AnimatorParameterType::Int;
    if (text == "bool") return AnimatorParameterType::Bool;
    if (text == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

std::optional<AnimatorConditionMode> ConditionMode(const std::string& text) {
    if (text == "if") return AnimatorConditionMode::If;
    if (text == "ifNot") return AnimatorConditionMode::IfNot;
    if (text == "greater") return AnimatorConditionMode::Greater;
    if (text == "less") return AnimatorConditionMode::Less;
    if (text == "equals") return AnimatorConditionMode::Equals;
    if (text == "notEqual") return AnimatorConditionMode::NotEqual;
    return std::nullopt;
}

// Defaults are kept as floats: true becomes 1, false 0, and a missing one 0. A string or null
// makes the conversion throw, which FromJson reports.
float DefaultValue(const json& j) {
    if (!j.contains("default")) return 0.f;
    const json& d = j.at("default");
    return d.is_boolean() ? (d.get<bool>() ? 1.f : 0.f) : d.get<float>();
}

} // namespace

// Any failure discards the partly built controller, so a caller never gets half a graph.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                                 std::string_view source) {
    const std::string where = "AnimatorController -> FromJson -> " + std::string(source) + ": ";
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::string(source);
    // Moved along as reading goes on, so that the error logged at the end can say how far it got.
    std::string key = "(document)";
    try {
        if (!JsonDepthWithin(text)) throw std::runtime_error("nested too deep");
        const json doc = json::parse(text);
        if (!doc.is_object()) throw std::runtime_error("not an object");
        key = "parameters";
        // The list may be left out. The loop keeps the returned array alive while it runs.
        for (const json& p : doc.value("parameters", json::array())) {
            key = "parameters.type";
            const auto type = ParameterType(p.at("type").get<std::string>());
            if (!type) throw std::runtime_error("unknown parameter type");
            key = "parameters.name";
            controller->AddParameter(p.at("name").get<std::string>(), *type, DefaultValue(p));
        }
        key = "states";
        // States are required, unlike the other lists: at() throws if they are missing, and an
        // empty list is refused after the loop.
        for (const json& s : doc.at("states")) {
            key = "states.name";
            controller->AddState(s.at("name").get<std::string>(), s.value("length", 1.f),
                                 s.value("loop", true), s.value("speed", 1.f));
            // AddState takes no tag, so it is set on the state just appended.
            controller->states.back().tag = s.value("tag", std::string());
        }
        if (controller->states.empty()) throw std::runtime_error("no states");
        key = "defaultState";
        // Comes after the states because the name is looked up among them. SetDefaultState has
        // already logged the failure, so this returns without throwing, which would log it twice.
        if (doc.contains("defaultState") &&
            !controller->SetDefaultState(doc.at("defaultState").get<std::string>()))
            return nullptr;
        key = "transitions";
        for (const json& t : doc.value("transitions", json::array())) {
            key = "transitions.from";
            const std::string from = t.at("from").get<std::string>();
            key = "transitions.to";
            // "AnyState" is a reserved word here, so a state of that name cannot be given as a
            // source.
            AnimatorTransition tr = from == "AnyState"
                                        ? AnimatorTransition::FromAnyState(t.at("to").get<std::string>())
                                        : AnimatorTransition::Between(from, t.at("to").get<std::string>());
            key = "transitions.conditions";
            for (const json& c : t.value("conditions", json::array())) {
                const auto mode = ConditionMode(c.at("mode").get<std::string>());
                if (!mode) throw std::runtime_error("unknown condition mode");
                // Added directly, since the mode is known only at run time. A missing threshold
                // counts as 0.
                tr.conditions.push_back(
                    {c.at("parameter").get<std::string>(), *mode, c.value("threshold", 0.f)});
            }
            key = "transitions.exitTime";
            // Either key alone turns the exit time on; hasExitTime without a number waits for one
            // full pass.
            if (t.value("hasExitTime", false) || t.contains("exitTime"))
                tr.ExitTime(t.value("exitTime", 1.f));
            tr.duration = t.value("duration", 0.f);
            tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
            if (!controller->AddTransition(std::move(tr))) return nullptr;
        }
    } catch (const std::exception& e) {
        Log::Error(where + "bad \"" + key + "\": " + e.what());
        return nullptr;
    }
    return controller;
}

// The path is also passed as the source, so it becomes the controller's name and appears in its
// log messages. Null means the text was missing or did not parse; both are logged.
std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
    const auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("AnimatorController -> Load -> no resource \"" + std::string(path) + "\"");
        return nullptr;
    }
    return FromJson(*text, path);
}

} // namespace engine
