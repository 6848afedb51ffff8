#include "sdk/haptics/Haptics.h"

namespace sdk::haptics {
namespace {
// Bounded so a long session does not grow the record without limit; its room is made on first
// use (4 KB), so recording a pattern in battle allocates nothing.
constexpr std::size_t kMaxRecorded = 1000;
std::vector<HapticPatterns>& Record() {
    static std::vector<HapticPatterns> played = [] {
        std::vector<HapticPatterns> v;
        v.reserve(kMaxRecorded);
        return v;
    }();
    return played;
}
} // namespace

void Haptics::PlayPreset(HapticPatterns pattern) {
    auto& played = Record();
    if (played.size() >= kMaxRecorded) played.erase(played.begin());
    played.push_back(pattern);
}

bool Haptics::IsSupported() {
    return false;
}

const std::vector<HapticPatterns>& Haptics::Played() {
    return Record();
}

void Haptics::ClearPlayed() {
    Record().clear();
}

const char* ToString(HapticPatterns pattern) {
    switch (pattern) {
    case HapticPatterns::LightImpact:
        return "LightImpact";
    case HapticPatterns::MediumImpact:
        return "MediumImpact";
    case HapticPatterns::Warning:
        return "Warning";
    case HapticPatterns::Failure:
        return "Failure";
    }
    return "Unknown";
}

} // namespace sdk::haptics
