#pragma once
// The game log: three levels, written to stderr, to a file in the data
// folder (once one is opened) and kept in memory so the driver can hand
// recent lines to tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace hl {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    std::uint64_t index = 0;   // running number, for "lines since N"
    std::int64_t frame = 0;    // engine frame the line was written in
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void write(LogLevel level, std::string_view text);

    template <class... A>
    static void info(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void warning(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void error(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    // Lines with index >= since, oldest first (at most the last kKeep lines are kept).
    static std::vector<LogLine> since(std::uint64_t since);
    static std::uint64_t nextIndex();

    // Also append every line to this file (empty path closes it).
    static void openFile(const std::string& path);
    static void setEcho(bool toStderr);        // stderr echo, on by default
    static void setMinimumEchoLevel(LogLevel level);
    static void setFrame(std::int64_t frame);  // stamped on following lines
    static void clearMemory();                 // tests: start from an empty memory

    static constexpr std::size_t kKeep = 4096;
};

const char* toString(LogLevel level);

}  // namespace hl
