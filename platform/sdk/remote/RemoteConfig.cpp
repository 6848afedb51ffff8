/*
 * Holds named JSON values and hides them until a countdown of real time has run out. The getters
 * go through Find, which first sees that a ticker component exists in the running engine; its
 * Update feeds Advance, and Advance calls InitializeNow when the delay is used up. Values may be
 * loaded or set before or after that. Loading, setting, initialising, resetting and the end of a
 * ticker each raise the revision, so a caller can tell whether an earlier reading still holds.
 */
#include "sdk/remote/RemoteConfig.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace sdk {

// The friend named in RemoteConfig is this struct in sdk, so it stays outside the unnamed
// namespace; the code there raises the private counter through it.
struct RevisionBump {
    static void Bump() { ++RemoteConfig::revision; }
};

namespace {

struct State {
    nlohmann::json values = nlohmann::json::object();
    bool initialized = false;
    bool pending = true; // initialisation is still to come
    double delayLeft = 0.0;
    std::unique_ptr<engine::Event<>> initializedEvent = std::make_unique<engine::Event<>>();
};

State& S() {
    static State state;
    return state;
}

// Counts the delay on every frame of the engine that runs; lives in the persistent scene, so it goes
// with its engine and a later engine gets a new one.
class RemoteConfigTicker : public engine::Component {
public:
    // Gone with its engine: the next reading makes a new one.
    ~RemoteConfigTicker() override { RevisionBump::Bump(); }
    void Update() override { RemoteConfig::Advance(engine::Time::unscaledDeltaTime); }
};

engine::Handle<RemoteConfigTicker> ticker;

void EnsureTicker() {
    // After initialisation there is nothing left to count, so no ticker is made. With no engine
    // running, the next call tries again.
    if (ticker || !S().pending) return;
    auto* eng = engine::Engine::TryCurrent();
    if (!eng) return;
    auto* object = engine::GameObject::Create("RemoteConfigTicker");
    engine::DontDestroyOnLoad(object);
    ticker.Reset(&object->AddComponent<RemoteConfigTicker>());
}

const nlohmann::json* Find(std::string_view name) {
    EnsureTicker();
    auto& s = S();
    if (!s.initialized) return nullptr;
    auto it = s.values.find(name);
    return it == s.values.end() ? nullptr : &*it;
}

} // namespace

bool RemoteConfig::LoadFile(const std::string& path) {
    std::string why;
    auto text = engine::FileSystem::ReadAllText(path, kMaxFileBytes, &why);
    if (!text) {
        engine::Log::Error("RemoteConfig -> LoadFile -> " + path + " " + why);
        return false;
    }
    if (!LoadText(*text)) {
        engine::Log::Error("RemoteConfig -> LoadFile -> " + path + " is not a JSON object of variables");
        return false;
    }
    return true;
}

// Parses into a local first, so a bad text leaves the old values alone. A good one replaces the
// whole set instead of merging into it.
bool RemoteConfig::LoadText(std::string_view json) {
    auto parsed = engine::ParseJsonText<nlohmann::json>(json);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    S().values = std::move(parsed);
    RevisionBump::Bump();
    return true;
}

void RemoteConfig::SetInitDelay(double seconds) {
    auto& s = S();
    // A negative, infinite or NaN delay becomes 0, which the next Advance with a non-negative time
    // ends.
    s.delayLeft = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    EnsureTicker();
}

void RemoteConfig::Advance(double realSeconds) {
    auto& s = S();
    if (!s.pending) return;
    // With a delay of 0.05 and frames of 0.02 seconds, delayLeft goes 0.03, 0.01, -0.01, so the
    // third call initialises.
    s.delayLeft -= realSeconds;
    if (s.delayLeft <= 0) InitializeNow();
}

void RemoteConfig::InitializeNow() {
    auto& s = S();
    if (s.initialized) return;
    // Both flags are set before the event is raised, so a listener can already read the variables,
    // and a nested call stops at the check above.
    s.initialized = true;
    s.pending = false;
    RevisionBump::Bump();
    engine::Log::Info("RemoteConfig -> initialised");
    s.initializedEvent->Invoke();
}

std::uint64_t RemoteConfig::SettledRevision() {
    EnsureTicker();
    // The count starts at 1, so a 0 stands apart from a real revision.
    return ticker || !S().pending ? revision : 0;
}

bool RemoteConfig::IsInitialized() {
    EnsureTicker();
    return S().initialized;
}

engine::Event<>& RemoteConfig::Initialized() {
    EnsureTicker();
    return *S().initializedEvent;
}

bool RemoteConfig::GetBool(std::string_view name, bool defaultValue) {
    auto* v = Find(name);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

int RemoteConfig::GetInt(std::string_view name, int defaultValue) {
    auto* v = Find(name);
    if (!v) return defaultValue;
    // Whole numbers only (also when written as 2.0); a fraction or an out-of-range number is no int.
    if (!v->is_number()) return defaultValue;
    // A double holds every 32-bit int exactly, so the range check loses nothing: 2.0 gives 2,
    // while 2.5 and 3000000000 give the default.
    const double d = v->get<double>();
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
        return static_cast<int>(d);
    return defaultValue;
}

double RemoteConfig::GetDouble(std::string_view name, double defaultValue) {
    auto* v = Find(name);
    // Whole numbers count as numbers here, so a variable written as 3 reads as 3.0.
    return v && v->is_number() ? v->get<double>() : defaultValue;
}

std::string RemoteConfig::GetString(std::string_view name, std::string_view defaultValue) {
    auto* v = Find(name);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

void RemoteConfig::SetValue(std::string_view name, std::string_view jsonValue) {
    auto parsed = engine::ParseJsonText<nlohmann::json>(jsonValue);
    // Text that is not JSON is stored as a string: true becomes a boolean, a bare hello the string
    // "hello".
    if (parsed.is_discarded()) parsed = std::string(jsonValue);
    S().values[std::string(name)] = std::move(parsed);
    RevisionBump::Bump();
}

void RemoteConfig::Reset() {
    auto& s = S();
    s.values = nlohmann::json::object();
    s.initialized = false;
    s.pending = true;
    s.delayLeft = 0.0;
    s.initializedEvent = std::make_unique<engine::Event<>>();
    if (auto* t = ticker.Get()) engine::Destroy(&t->gameObject());
    // With the handle empty, the next reading can make a new ticker for the fresh countdown.
    ticker.Reset();
    RevisionBump::Bump();
}

} // namespace sdk
