#include "engine/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {
constexpr std::size_t kMaxEntries = 20000;
std::mutex mutex;
std::deque<LogEntry> buffer;
bool echo = true;
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    if (buffer.size() >= kMaxEntries) buffer.pop_front();
    buffer.push_back({level, std::string(text)});
    if (echo) {
        const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

std::vector<LogEntry> Log::Entries() {
    std::lock_guard lock(mutex);
    return {buffer.begin(), buffer.end()};
}

void Log::ClearBuffer() {
    std::lock_guard lock(mutex);
    buffer.clear();
}

std::size_t Log::Count(std::string_view needle) {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    for (auto& e : buffer)
        if (e.text.find(needle) != std::string::npos) ++n;
    return n;
}

std::size_t Log::CountErrors(std::string_view needle) {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    for (auto& e : buffer)
        if (e.level == LogLevel::Error && e.text.find(needle) != std::string::npos) ++n;
    return n;
}

void Log::SetEcho(bool value) {
    std::lock_guard lock(mutex);
    echo = value;
}

} // namespace engine
