#include "sdk/analytics/Analytics.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/JsonWriter.h"
#include "engine/Log.h"
#include "engine/TextRing.h"
#include "engine/Time.h"

namespace sdk {

namespace {
// The newest 4,096 lines (256 bytes each in one block of 1 MB, made with the first event).
engine::TextRing& Kept() {
    static engine::TextRing lines(4096, 256);
    return lines;
}

// analytics.jsonl of the current data folder, kept open between events (opening and closing it for each
// of them cost more than the rest of the event); opened again when the data folder changes.
class EventLogFile {
public:
    bool Append(const std::string& folder, std::string_view line) {
        // A file removed meanwhile (its folder cleared) is made again, as opening it for each event did.
        struct stat info {};
        if (fd >= 0 && (folder != openFolder || ::fstat(fd, &info) != 0 || info.st_nlink == 0)) Close();
        if (fd < 0) {
            const std::string path = (std::filesystem::path(folder) / "analytics.jsonl").string();
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (fd < 0 && errno == EACCES) // a log that may be written but not read is appended to unlooked-at
                fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (fd < 0) return false;
            openFolder = folder;
            // A last line torn by a crash or a full disk is ended first, so the next event is a line of
            // its own instead of the torn one's tail.
            char last = '\n';
            if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 &&
                last != '\n' && !WriteAll("\n"))
                return false;
        }
        return WriteAll(line);
    }

private:
    bool WriteAll(std::string_view line) {
        const char* at = line.data();
        std::size_t left = line.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, at, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                Close(); // tried afresh with the next event
                return false;
            }
            at += n;
            left -= static_cast<std::size_t>(n);
        }
        return true;
    }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        openFolder.clear();
    }
    int fd = -1;
    std::string openFolder;
};

EventLogFile& LogFile() {
    static auto* file = new EventLogFile; // never destroyed: events sent while the process ends still go out
    return *file;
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

void Analytics::Send(std::initializer_list<Field> fields) {
    // The members in name order (as the object of the JSON library keeps them), the time among them.
    constexpr std::size_t kMost = 9;
    const Field time("time", engine::Time::unscaledTime);
    const Field* sorted[kMost];
    std::size_t n = 0;
    sorted[n++] = &time;
    for (const Field& f : fields) {
        if (n == kMost) break;
        std::size_t at = n++;
        for (; at > 0 && f.key < sorted[at - 1]->key; --at) sorted[at] = sorted[at - 1];
        sorted[at] = &f;
    }

    static std::string line; // keeps its room from one event to the next
    line.clear();
    engine::JsonWriter out(line);
    out.BeginObject();
    for (std::size_t i = 0; i < n; ++i) {
        out.Key(sorted[i]->key);
        switch (sorted[i]->kind) {
        case Field::Kind::Text:
            out.String(sorted[i]->text);
            break;
        case Field::Kind::Int:
            out.Int(sorted[i]->integer);
            break;
        case Field::Kind::Number:
            out.Double(sorted[i]->number);
            break;
        }
    }
    out.EndObject();
    line += '\n';

    const std::string& folder = engine::Application::persistentDataPath;
    // One short line per event, handed to the system at once in one write: a torn last line is all a
    // crash can cost.
    if (!folder.empty() && !LogFile().Append(folder, line))
        engine::Log::Error("Analytics -> Send -> cannot append to analytics.jsonl");
    Kept().Push(std::string_view(line).substr(0, line.size() - 1));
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

std::vector<nlohmann::json> Analytics::Events() {
    std::vector<nlohmann::json> events;
    events.reserve(Kept().size());
    Kept().ForEach([&events](std::string_view line, std::uint8_t) { events.push_back(nlohmann::json::parse(line)); });
    return events;
}
void Analytics::Reset() {
    Kept().Clear();
}

} // namespace sdk
