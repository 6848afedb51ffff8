// The analytics side of the SDK stand-in: design, progression, level, resource and attribution events.
// Each event is appended as one JSON line to <persistent data path>/analytics.jsonl and kept in memory
// for inspection.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

enum class ProgressionStatus { Start, Complete, Fail };

class Analytics {
public:
    static void DesignEvent(std::string_view text, float value = 0.f);
    static void ProgressionEvent(ProgressionStatus status, std::string_view id, int value);
    static void LevelStarted(int level);
    static void LevelCompleted(int level);
    static void LevelFailed(int level);
    // A rewarded video offered to the player under a placement (default placement type).
    static void RewardedVideoSuggested(std::string_view placement,
                                       std::string_view placementType = "default");
    static void AttributionEvent(std::string_view text);
    // The tutorial's steps, by step number.
    static void TutorialStepStarted(int step);
    static void TutorialStepCompleted(int step);
    static void TutorialStepFailed(int step);
    static void ResourceEvent(bool source, std::string_view currency, int amount, std::string_view itemType,
                              std::string_view itemId);

    // The events sent since the start of the process (or the last Reset), oldest first.
    static const std::vector<nlohmann::json>& Events();
    // Forgets the kept events (the log file stays).
    static void Reset();

private:
    static void Send(nlohmann::json event);
};

} // namespace sdk
