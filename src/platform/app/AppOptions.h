#pragma once
// Everything the command line can set.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hl {

struct AppOptions {
    bool headless = false;
    bool drive = false;
    bool validate = false;
    bool fullscreen = false;
    bool development = false;
    std::string offscreen;        // "WxH": headless with a pixel renderer (screenshots)
    std::string dataDir;          // empty: $XDG_DATA_HOME/henloop
    std::string assetsDir;        // empty: beside the binary or the source tree's assets/
    std::string fontPath;         // empty: fontconfig's Korean font
    std::string scene = "Title";
    bool sceneGiven = false;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::int64_t frames = -1;     // -1: until quit
    double frameStep = 1.0 / 60.0;
    std::string record;
    std::string replay;
    std::string screenshotAtExit;
    std::vector<std::string> screenshotDirs;  // where the driver may write screenshots, besides the data folder

    // Parses argv; prints help or an error and returns the exit code to use when the program should stop.
    static std::optional<int> parse(int argc, char** argv, AppOptions& out);
};

}  // namespace hl
