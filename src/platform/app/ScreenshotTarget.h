#pragma once
// Where the driver's "screenshot" command may write. The path comes from
// whoever drives the game, so it is held to folders the player chose: the
// data folder (a relative path lands there) or the folder given with
// --screenshot-dir. It must name a .png, and an existing file is replaced only
// when it is a PNG picture, never through a symbolic link.
#include <filesystem>
#include <string>
#include <vector>

namespace hl {

struct ScreenshotTarget {
    std::string path;   // where to write; empty when refused
    std::string error;  // why it was refused
};

ScreenshotTarget screenshotTarget(const std::string& requested, const std::filesystem::path& dataDir,
                                  const std::vector<std::filesystem::path>& extraDirs);

// Whether `path` may be written over by a screenshot: absent, or a regular PNG file (not a link).
bool mayReplaceWithScreenshot(const std::filesystem::path& path, std::string& error);

}  // namespace hl
