#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
constexpr std::size_t kMaxEntries = 20000;

// The newest kMaxEntries lines, oldest first. Once full, a new line is written over the oldest, into
// its string's room: logging a line every save allocates nothing in a long run.
class Ring {
public:
    void Push(LogLevel level, std::string_view text) {
        if (entries.size() < kMaxEntries) {
            entries.push_back({level, std::string(text)});
            return;
        }
        LogEntry& oldest = entries[first];
        oldest.level = level;
        oldest.text.assign(text);
        first = (first + 1) % entries.size();
    }
    template <class Fn> void ForEach(Fn&& fn) const {
        for (std::size_t i = 0; i < entries.size(); ++i)
            fn(entries[(first + i) % entries.size()]);
    }
    std::size_t size() const { return entries.size(); }
    void clear() {
        entries.clear();
        first = 0;
    }

private:
    std::vector<LogEntry> entries;
    std::size_t first = 0;
};

std::mutex mutex;
Ring buffer;
bool echo = true;
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    buffer.Push(level, text);
    if (echo) {
        const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

std::vector<LogEntry> Log::Entries() {
    std::lock_guard lock(mutex);
    std::vector<LogEntry> out;
    out.reserve(buffer.size());
    buffer.ForEach([&out](const LogEntry& e) { out.push_back(e); });
    return out;
}

void Log::ClearBuffer() {
    std::lock_guard lock(mutex);
    buffer.clear();
}

std::size_t Log::Count(std::string_view needle) {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    buffer.ForEach([&](const LogEntry& e) { n += e.text.find(needle) != std::string::npos ? 1 : 0; });
    return n;
}

std::size_t Log::CountErrors(std::string_view needle) {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    buffer.ForEach([&](const LogEntry& e) {
        n += e.level == LogLevel::Error && e.text.find(needle) != std::string::npos ? 1 : 0;
    });
    return n;
}

void Log::SetEcho(bool value) {
    std::lock_guard lock(mutex);
    echo = value;
}

} // namespace engine
