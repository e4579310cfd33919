#include "platform/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace hl {
namespace {

struct LogState {
    std::mutex mutex;  // audio and path threads may log too
    std::deque<LogLine> lines;
    std::uint64_t next = 0;
    std::int64_t frame = 0;
    bool echo = true;
    LogLevel minEcho = LogLevel::Info;
    std::FILE* file = nullptr;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    LogLine line{s.next++, s.frame, level, std::string(text)};
    if (s.echo && level >= s.minEcho) std::fprintf(stderr, "[%s] %s\n", toString(level), line.text.c_str());
    if (s.file) {
        std::fprintf(s.file, "%lld [%s] %s\n", static_cast<long long>(line.frame), toString(level), line.text.c_str());
        std::fflush(s.file);
    }
    s.lines.push_back(std::move(line));
    while (s.lines.size() > kKeep) s.lines.pop_front();
}

std::vector<LogLine> Log::since(std::uint64_t since) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out;
    for (const auto& l : s.lines)
        if (l.index >= since) out.push_back(l);
    return out;
}

std::uint64_t Log::nextIndex() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.next;
}

void Log::openFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::setEcho(bool toStderr) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

void Log::setMinimumEchoLevel(LogLevel level) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.minEcho = level;
}

void Log::setFrame(std::int64_t frame) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.frame = frame;
}

void Log::clearMemory() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

}  // namespace hl
