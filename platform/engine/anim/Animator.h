// Plays an AnimatorController on its object: keeps the parameter values, the current state and its
// normalized time, and follows the controller's transitions once a frame in Update. Nothing is posed;
// game code reads which state plays and how far it has got.
#pragma once
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/SmallBlocks.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float normalizedTime = 0.f; // passes done; keeps growing past 1 (the fraction is the position in a loop)
    float length = 0.f;
    float speed = 1.f;
    bool loop = false;

    bool IsName(std::string_view name) const; // the short name or "Base Layer.<name>"
    bool IsTag(std::string_view tag) const { return tagHash != 0 && tagHash == AnimatorStringToHash(tag); }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    float speed = 1.f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Off: deactivating the object (or disabling the animator) returns it to its default state and values.
    bool keepAnimatorStateOnDisable = false;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* runtimeAnimatorController() const { return controller.get(); }

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int hash, bool value, std::string_view name = {});
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int hash, float value, std::string_view name = {});
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(int hash, int value, std::string_view name = {});
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
    void SetTrigger(int hash, std::string_view name = {});
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    bool IsTriggerSet(int hash) const;

    // Jumps to a state at once (no blend). The default time restarts another state and keeps the
    // current one where it is. A missing state logs a warning and changes nothing.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, int stateHash) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const; // empty unless blending
    bool IsInTransition(int layer) const;
    int layerCount() const { return controller ? 1 : 0; }

    // Back to the default state and the parameters' default values.
    void Rebind();
    // Moves time on by `seconds` (already scaled) and follows transitions; Update calls it.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Value {
        AnimatorParameterType type;
        float number = 0.f;
    };
    struct Playing {
        int state = -1;
        float seconds = 0.f;
    };

    void RestWhileIdle();
    Value* Slot(int hash, AnimatorParameterType type, std::string_view name);
    const Value* Find(int hash) const;
    bool Passes(const AnimatorTransition& t) const;
    void Fire(const AnimatorTransition& t);
    float Normalized(const Playing& p) const;
    AnimatorStateInfo Info(const Playing& p) const;

    std::shared_ptr<const AnimatorController> controller;
    // Parameters by name hash (small blocks: animators come with the objects made in battle).
    std::unordered_map<int, Value, std::hash<int>, std::equal_to<int>, small_blocks::Allocator<std::pair<const int, Value>>>
        values;
    Playing current;
    Playing next;
    float transitionElapsed = 0.f;
    float transitionDuration = 0.f;
    bool needsRebind = true;
};

} // namespace engine
