#pragma once
// Runs the game program as a child process, feeding it lines and reading
// its JSON answers: the tests play exactly as tools do.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hl::test {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static int n = 0;
        path = std::filesystem::temp_directory_path() / ("henloop-app-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// The frame a recording ends on: its last line, {"end": N}; 0 when the file has none.
inline int recordingEndFrame(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    const nlohmann::json j = nlohmann::json::parse(last, nullptr, false);
    return j.is_object() && j.contains("end") && j["end"].is_number_integer() ? j["end"].get<int>() : 0;
}

struct RunResult {
    int exitCode = -1;
    std::vector<std::string> lines;  // stdout
    std::vector<nlohmann::json> json() const {
        std::vector<nlohmann::json> out;
        for (const auto& l : lines) out.push_back(nlohmann::json::parse(l, nullptr, false));
        return out;
    }
};

inline RunResult runGame(const std::string& args, const std::vector<std::string>& input = {}) {
    TempDir io;
    auto in = io.path / "in.txt";
    {
        std::ofstream f(in);
        for (const auto& l : input) f << l << "\n";
    }
    // Screenshots of the tests are left in the build folder for a look.
    std::string cmd = std::string(HENLOOP_EXE) + " " + args + " --screenshot-dir " + HENLOOP_BINARY_DIR + " < " +
                      in.string() + " 2>/dev/null";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 65536> buf{};
    std::string acc;
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) acc += buf.data();
    int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream ss(acc);
    for (std::string l; std::getline(ss, l);)
        if (!l.empty()) r.lines.push_back(l);
    return r;
}

}  // namespace hl::test
