#include "engine/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/TextRing.h"

namespace engine {
namespace {
// The newest 20,000 lines, oldest first, in a ring whose room (128 bytes a line, 2.5 MB, taken by the
// system page by page as lines fill it) is made with the first line: logging in a long run, the first
// lines included, allocates nothing. Longer lines keep a string of their own per slot.
constexpr std::size_t kMaxEntries = 20000;
constexpr std::size_t kLineBytes = 128;

std::mutex mutex;
TextRing buffer(kMaxEntries, kLineBytes);
bool echo = true;
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    buffer.Push(text, static_cast<std::uint8_t>(level));
    if (echo) {
        const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

std::vector<LogEntry> Log::Entries() {
    std::lock_guard lock(mutex);
    std::vector<LogEntry> out;
    out.reserve(buffer.size());
    buffer.ForEach([&out](std::string_view text, std::uint8_t level) {
        out.push_back({static_cast<LogLevel>(level), std::string(text)});
    });
    return out;
}

void Log::ClearBuffer() {
    std::lock_guard lock(mutex);
    buffer.Clear();
}

std::size_t Log::Count(std::string_view needle) {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    buffer.ForEach([&](std::string_view text, std::uint8_t) { n += text.find(needle) != std::string_view::npos ? 1 : 0; });
    return n;
}

std::size_t Log::CountErrors(std::string_view needle) {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    buffer.ForEach([&](std::string_view text, std::uint8_t level) {
        n += static_cast<LogLevel>(level) == LogLevel::Error && text.find(needle) != std::string_view::npos ? 1 : 0;
    });
    return n;
}

void Log::SetEcho(bool value) {
    std::lock_guard lock(mutex);
    echo = value;
}

} // namespace engine
