// The option components that only bind themselves (and the button tuning).
#include "core/options/ButtonOptions.h"
#include "core/options/CharacterPhrasesOptions.h"
#include "core/options/HintsOptions.h"
#include "core/hints/NavigationHint.h"
#include "core/remote/RemoteConfigOptions.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

void HintsOptions::OnBinding(di::Injector& binder) {
    binder.BindValue<HintsOptions>(*this);
}

// Replaces the hint list in two passes: the first makes a child object per entry, the second turns
// the NextHint numbers into pointers. A missing key leaves the current list alone, and so does a
// value that is not an array, which is also reported.
void HintsOptions::ReadSceneData(const json::Json& s, const json::Reader& r) {
    auto it = s.find("Hints");
    if (it == s.end()) return;
    if (!it->is_array()) {
        r.Issue("Hints", "expected a list, none made");
        return;
    }
    Hints.clear();
    // Grows in step with Hints, so next[i] belongs to Hints[i]; a dropped entry adds to neither.
    std::vector<int> next;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json::Json& h = (*it)[i];
        const json::Reader in = r.Nested("Hints[" + std::to_string(i) + "]");
        if (!h.is_object()) {
            in.Issue("", "expected an object, dropped");
            continue;
        }
        auto& hint = engine::GameObject::Create("NavigationHint", &gameObject())->AddComponent<NavigationHint>();
        json::Field(h, "id", hint.id, in);
        json::Field(h, "ShowOnce", hint.ShowOnce, in);
        json::Field(h, "CanSkip", hint.CanSkip, in);
        json::Field(h, "Target", hint.targetPath, in);
        int type = static_cast<int>(hint.HintType);
        json::Field(h, "HintType", type, in);
        // Checked as a number before the cast, so an out-of-range value never reaches the enum.
        // StartLevel is the upper bound: a type with a higher value would be rejected here.
        if (type >= 0 && type <= static_cast<int>(HintType::StartLevel))
            hint.HintType = static_cast<HintType>(type);
        else
            in.Issue("HintType", "unknown value, default kept");
        hint.gameObject().SetName("NavigationHint " + hint.id);
        int following = -1;
        json::Field(h, "NextHint", following, in);
        next.push_back(following);
        Hints.push_back(&hint);
    }
    // Linking waits until the hints exist, since an entry may name a later one. With three hints
    // and numbers 1, 2 and -1, hint 0 leads to 1 and 1 to 2, and each link also sets PreviousHint;
    // a 3 would be reported and end the chain.
    for (std::size_t i = 0; i < Hints.size(); ++i) {
        const int n = next[i];
        if (n < 0) continue;
        if (n >= static_cast<int>(Hints.size()) || n == static_cast<int>(i)) {
            r.Issue("Hints[" + std::to_string(i) + "].NextHint", "no such hint, chain ends here");
            continue;
        }
        Hints[i]->NextHint = Hints[static_cast<std::size_t>(n)];
        Hints[static_cast<std::size_t>(n)]->PreviousHint = Hints[i];
    }
}

void ButtonOptions::OnBinding(di::Injector& binder) {
    binder.BindValue<ButtonOptions>(*this);
}

void ButtonOptions::ReadSceneData(const json::Json& s, const json::Reader& r) {
    json::Field(s, "scalingValue", scalingValue, r);
    json::Field(s, "scalingTime", scalingTime, r);
}

// Leaves the switching on to the next frame, which gives other components the rest of this one to
// bind what SwitchOn looks up.
void CharacterPhrasesOptions::OnBinding(di::Injector& in) {
    in.BindValue<CharacterPhrasesOptions>(*this);
    binder = &in;
    isInited = false;
    StartCoroutine(SwitchOnNextFrame());
}

engine::Routine CharacterPhrasesOptions::SwitchOnNextFrame() {
    co_await engine::NextFrame{};
    SwitchOn();
}

// isInited is set only once the remote options are found and allow phrases, so an early return
// leaves a later call free to try again.
void CharacterPhrasesOptions::SwitchOn() {
    if (isInited || !binder) return;
    auto* remote = binder->TryGet<RemoteConfigOptions>();
    if (!remote || !remote->EnablePlayerPhrases()) return;
    isInited = true;
    for (IPhraseEventsFamily* family : PhraseEvents)
        if (family) {
            family->Init(*binder);
            listening.emplace_back(family);
        }
}

void CharacterPhrasesOptions::OnDestroy() {
    if (!isInited) return;
    isInited = false;
    // A family destroyed earlier reads empty through its handle and is skipped.
    for (auto& family : listening)
        if (auto* alive = family.Get()) alive->Reset();
    listening.clear();
}
