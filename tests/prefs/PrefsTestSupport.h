/*
 * Ties disk and log clean-up to scope, so a test that returns early still tidies up. TempFolder
 * owns a unique directory for its lifetime, LogCapture remembers a log position and silences the
 * echo until it is destroyed, and the free functions move raw bytes to and from files.
 */
#pragma once
// Shared fixtures for the preference tests: a throwaway folder per test and
// a view of the log lines written since a point.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace hl::test {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, which then holds the
        // real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "henloop-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        // With an error_code, remove_all reports failure without throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class LogCapture {
public:
    LogCapture() : start_(Log::nextIndex()) { Log::setEcho(false); }
    ~LogCapture() { Log::setEcho(true); }

    std::vector<LogLine> atLeast(LogLevel level) const {
        std::vector<LogLine> out;
        // Reads the log afresh, so a later call also sees newer lines.
        for (auto& line : Log::since(start_))
            if (line.level >= level) out.push_back(line);
        return out;
    }
    std::vector<LogLine> warnings() const { return atLeast(LogLevel::Warning); }

private:
    std::uint64_t start_;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace hl::test
