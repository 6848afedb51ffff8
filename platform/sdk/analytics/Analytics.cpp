#include "sdk/analytics/Analytics.h"

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace sdk {

namespace {
std::vector<nlohmann::json>& Kept() {
    static std::vector<nlohmann::json> events;
    return events;
}

const char* StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    return "";
}
} // namespace

void Analytics::Send(nlohmann::json event) {
    event["time"] = engine::Time::unscaledTime;
    const std::string& folder = engine::Application::persistentDataPath;
    if (!folder.empty()) {
        // One short line per event, appended: a torn last line is all a crash can cost.
        std::ofstream out(std::filesystem::path(folder) / "analytics.jsonl", std::ios::app);
        if (out)
            out << event.dump() << '\n';
        else
            engine::Log::Error("Analytics -> Send -> cannot append to analytics.jsonl");
    }
    auto& kept = Kept();
    // A long session keeps only its latest events in memory.
    if (kept.size() >= 4096) kept.erase(kept.begin(), kept.begin() + 1024);
    kept.push_back(std::move(event));
}

void Analytics::DesignEvent(std::string_view text, float value) {
    Send({{"kind", "design"}, {"event", text}, {"value", value}});
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view id, int value) {
    Send({{"kind", "progression"}, {"status", StatusName(status)}, {"id", id}, {"value", value}});
}

void Analytics::LevelStarted(int level) {
    Send({{"kind", "level_started"}, {"level", level}});
}
void Analytics::LevelCompleted(int level) {
    Send({{"kind", "level_completed"}, {"level", level}});
}
void Analytics::LevelFailed(int level) {
    Send({{"kind", "level_failed"}, {"level", level}});
}
void Analytics::RewardedVideoSuggested(std::string_view placement, std::string_view placementType) {
    Send({{"kind", "ad"},
          {"action", "rewarded_video_suggested"},
          {"placement", placement},
          {"placementType", placementType}});
}
void Analytics::TutorialStepStarted(int step) {
    Send({{"kind", "tutorial"}, {"status", "Start"}, {"step", step}});
}
void Analytics::TutorialStepCompleted(int step) {
    Send({{"kind", "tutorial"}, {"status", "Complete"}, {"step", step}});
}
void Analytics::TutorialStepFailed(int step) {
    Send({{"kind", "tutorial"}, {"status", "Fail"}, {"step", step}});
}
void Analytics::AttributionEvent(std::string_view text) {
    Send({{"kind", "attribution"}, {"event", text}});
}
void Analytics::ResourceEvent(bool source, std::string_view currency, int amount, std::string_view itemType,
                              std::string_view itemId) {
    Send({{"kind", "resource"},
          {"flow", source ? "Source" : "Sink"},
          {"currency", currency},
          {"amount", amount},
          {"itemType", itemType},
          {"itemId", itemId}});
}

const std::vector<nlohmann::json>& Analytics::Events() {
    return Kept();
}
void Analytics::Reset() {
    Kept().clear();
}

} // namespace sdk
