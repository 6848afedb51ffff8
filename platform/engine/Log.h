// The engine's log sink: stderr plus an in-memory buffer that tests can read.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The most recent entries (bounded, oldest dropped first).
    static std::vector<LogEntry> Entries();
    static void ClearBuffer();
    // How many buffered entries contain `needle` (at `level`, or any level when none is given).
    static std::size_t Count(std::string_view needle);
    static std::size_t CountErrors(std::string_view needle = {});
    // Whether lines also go to stderr (on by default; tests may silence them).
    static void SetEcho(bool echo);
};

} // namespace engine
