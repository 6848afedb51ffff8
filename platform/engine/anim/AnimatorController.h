// The shared description an Animator plays: named parameters with defaults, states with a clip length,
// and transitions between them on conditions over the parameters (from one state, or from any state).
// Built in code or read from a JSON resource; one controller serves every animator that plays it.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The id of a parameter or state name (stable across runs; what Animator::StringToHash gives).
int AnimatorStringToHash(std::string_view name);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.f; // bools and triggers: non-zero is set
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0; // "Base Layer.<name>"
    std::string tag;
    float length = 1.f; // seconds of one pass at speed 1
    bool loop = true;
    float speed = 1.f;
};

// A transition as written; the controller resolves its state names when it is added.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    static AnimatorTransition Between(std::string from, std::string to);
    static AnimatorTransition FromAnyState(std::string to);

    AnimatorTransition& If(std::string parameter);
    AnimatorTransition& IfNot(std::string parameter);
    AnimatorTransition& Greater(std::string parameter, float threshold);
    AnimatorTransition& Less(std::string parameter, float threshold);
    AnimatorTransition& Equals(std::string parameter, int value);
    AnimatorTransition& NotEqual(std::string parameter, int value);
    AnimatorTransition& ExitTime(float normalizedTime); // turns has-exit-time on
    AnimatorTransition& Duration(float seconds);
    AnimatorTransition& ToSelf(bool allowed = true);

    std::string fromName; // empty for any state
    std::string toName;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;             // normalized time of the source state from which it may fire
    float duration = 0.f;             // seconds the blend lasts; the source stays current until it ends
    bool canTransitionToSelf = false; // any-state transitions only
};

class AnimatorController {
public:
    static constexpr const char* kLayerName = "Base Layer";

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    AnimatorController& AddParameter(std::string parameterName, AnimatorParameterType type,
                                     float defaultValue = 0.f);
    AnimatorController& AddState(std::string stateName, float length = 1.f, bool loop = true,
                                 float speed = 1.f);
    // False (and a logged error) when a state it names does not exist.
    bool AddTransition(AnimatorTransition transition);
    bool SetDefaultState(std::string_view stateName);

    int FindState(int hash) const; // by short or full-path hash; -1 when missing
    const AnimatorParameter* FindParameter(int hash) const;

    // The JSON form, e.g. {"parameters": [{"name": "Speed", "type": "float"}], "defaultState": "Idle",
    // "states": [{"name": "Idle", "length": 1.2}], "transitions": [{"from": "Idle", "to": "Run",
    // "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]}]}; "from": "AnyState"
    // for any-state transitions. A malformed description logs an error naming `source` and gives null.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view text, std::string_view source);
    // From the text resource at `path` (e.g. "Animators/Hero" for assets/Resources/Animators/Hero.json).
    static std::shared_ptr<AnimatorController> Load(std::string_view path);
};

} // namespace engine
