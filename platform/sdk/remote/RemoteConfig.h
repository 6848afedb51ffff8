// The remote side of the analytics / ad-mediation / remote-configuration stand-in: named variables read
// with a default, available once the SDK reports initialised. Values come from a local JSON file (an
// object of name -> value) and become visible after a delay of real time counted by the engine's frames.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace sdk {

class RemoteConfig {
public:
    // The largest variables file LoadFile takes.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
    // Reads the variables from a JSON object file; false (and a logged error) when the file cannot be
    // read, is larger than kMaxFileBytes or is not a JSON object, in which case nothing changes.
    static bool LoadFile(const std::string& path);
    // The same from a text (tests, tools).
    static bool LoadText(std::string_view json);
    // Seconds of real time, from the first engine frame after this call, before the SDK reports
    // initialised. 0 initialises on the next frame.
    static void SetInitDelay(double seconds);
    // Counts the delay down (called once a frame by the engine-side ticker; tests may call it directly).
    static void Advance(double realSeconds);
    // Makes the variables visible at once and raises the initialised event.
    static void InitializeNow();

    static bool IsInitialized();
    // Counts every change that can alter what the readers above return or do: a variable loaded or set,
    // the SDK initialised or reset, the frame ticker made or gone. A reading taken while the count stood
    // where it stands now would read the same again.
    static std::uint64_t Revision() { return revision; }
    // Revision() once reading needs nothing more set up (the ticker is in place, or initialisation has
    // come); 0 before, when a reading may still make the ticker.
    static std::uint64_t SettledRevision();
    // Raised once, when the SDK becomes initialised.
    static engine::Event<>& Initialized();

    // By name; the default when the SDK is not initialised, has no such variable, or it has another type.
    static bool GetBool(std::string_view name, bool defaultValue);
    static int GetInt(std::string_view name, int defaultValue);
    static double GetDouble(std::string_view name, double defaultValue);
    static std::string GetString(std::string_view name, std::string_view defaultValue);

    // Tests: one variable, given as JSON text ("true", "5", "\"text\"").
    static void SetValue(std::string_view name, std::string_view jsonValue);
    // Back to the state of a fresh process: no variables, not initialised, no delay, no listeners.
    static void Reset();

private:
    friend struct RevisionBump;
    static inline std::uint64_t revision = 1;
};

} // namespace sdk
