// The replay reader on one recording per input (seeds: tests/replays/*.replay).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/InputRecording.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One scratch file for the process, removed when it ends.
    static const struct Scratch {
        // The process id in the name keeps fuzz processes running side by side from overwriting
        // each other's input.
        std::string path =
            (std::filesystem::temp_directory_path() / ("henloop-fuzz-replay-" + std::to_string(::getpid()))).string();
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } scratch;
    const std::string& path = scratch.path;
    // A static initialiser runs once, so the echo is switched off on the first input only.
    static const bool quiet = (hl::Log::setEcho(false), true);
    (void)quiet;
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // load opens it; trunc drops the tail of a longer earlier input.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
    (void)hl::InputRecording::load(path);
    hl::Log::clearMemory();
    return 0;
}
