#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Utf8Text.h"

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
    // Made valid here, once, so the file, the terminal and the driver's answers all read it.
    LogLine line{s.next++, s.frame, level, validUtf8(text)};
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

// The log is appended to, never through a link: a link, a hard-linked file,
// a pipe or anything else planted under its name could point the game's
// writes at a file of the player's. A new log is created owner-only.
static std::FILE* openLogFile(const std::string& path, std::string& problem) {
    // O_NONBLOCK: opening a planted pipe must not wait for a reader.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = "the log " + path + " cannot be opened (" +
                  (errno == ELOOP ? std::string("it is a link") : std::string(std::strerror(errno))) +
                  "); this run keeps no log file";
        return nullptr;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        ::close(fd);
        problem = "the log " + path + " is not a plain file of its own; this run keeps no log file";
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) ::close(fd);
    return file;
}

void Log::openFile(const std::string& path) {
    std::string problem;
    std::FILE* file = path.empty() ? nullptr : openLogFile(path, problem);
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (s.file) std::fclose(s.file);
        s.file = file;
    }
    if (!problem.empty()) write(LogLevel::Error, problem);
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
