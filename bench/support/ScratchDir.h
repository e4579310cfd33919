#pragma once
// A folder of its own for one benchmark run (a data folder, a cache), removed
// with everything in it when the run ends.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace hl::bench {

struct ScratchDir {
    std::filesystem::path path;
    explicit ScratchDir(const std::string& label) {
        static int n = 0;
        path = std::filesystem::temp_directory_path() /
               ("henloop-bench-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};

}  // namespace hl::bench
