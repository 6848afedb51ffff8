// What a program run leaves in its data folder, read back for the tests: JSON files (the state summary,
// the save) and the design events of the analytics log, in order.
#pragma once
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

inline nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

inline std::vector<std::string> DesignEvents(const std::string& dir) {
    std::vector<std::string> texts;
    std::ifstream in(dir + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && event["kind"] == "design") texts.push_back(event["event"]);
    }
    return texts;
}

// The steps of the tutorials the analytics log reports, in order, as "Start 0", "Complete 0", ...
inline std::vector<std::string> TutorialSteps(const std::string& dir) {
    std::vector<std::string> steps;
    std::ifstream in(dir + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && event["kind"] == "tutorial")
            steps.push_back(event.value("status", "") + " " + std::to_string(event.value("step", -1)));
    }
    return steps;
}

// The index of the first event starting with the prefix at or after `from`, or -1.
inline int FindEvent(const std::vector<std::string>& events, const std::string& prefix, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(events.size()); ++i)
        if (events[i].rfind(prefix, 0) == 0) return i;
    return -1;
}

inline int CountEvents(const std::vector<std::string>& events, const std::string& prefix) {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}
