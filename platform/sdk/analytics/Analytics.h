// The analytics side of the SDK stand-in: design, progression, level, resource and attribution events.
// Each event is appended as one JSON line to <persistent data path>/analytics.jsonl and its line kept in
// memory for inspection (the newest 4,096). An event is written straight into a reused line, its members
// in name order as a JSON object dumps them: sending one allocates nothing.
#pragma once
#include <string>
#include <initializer_list>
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

    // The newest events sent since the start of the process (or the last Reset), oldest first, read
    // back from their lines.
    static std::vector<nlohmann::json> Events();
    // Forgets the kept events (the log file stays).
    static void Reset();

    // One member of an event: a text or a number.
    struct Field {
        enum class Kind { Text, Int, Number };
        Field(std::string_view key, std::string_view text) : key(key), kind(Kind::Text), text(text) {}
        Field(std::string_view key, const char* text) : key(key), kind(Kind::Text), text(text) {}
        Field(std::string_view key, int value) : key(key), kind(Kind::Int), integer(value) {}
        Field(std::string_view key, float value) : key(key), kind(Kind::Number), number(value) {}
        std::string_view key;
        Kind kind;
        std::string_view text;
        long long integer = 0;
        double number = 0.0;
    };

private:
    // Adds the time and sends the event (at most 8 members).
    static void Send(std::initializer_list<Field> fields);
};

} // namespace sdk
