#pragma once
// Where the game keeps its saves, settings and log: a --data-dir given on the
// command line, else $XDG_DATA_HOME/henloop, else ~/.local/share/henloop.
#include <filesystem>
#include <optional>
#include <string_view>

namespace hl {

class DataDir {
public:
    // The folder the rules above pick, without touching the disk. xdgDataHome
    // and home may be null; a relative $XDG_DATA_HOME is ignored, as the XDG
    // base directory rules ask. Nothing if no folder can be named.
    static std::optional<std::filesystem::path> choose(std::string_view overrideDir, const char* xdgDataHome,
                                                       const char* home);

    // choose() with the process environment (falling back to the account's
    // home folder when $HOME is unset), then creates the folder and any
    // missing parents with mode 0700. Logs an error and gives nothing if the
    // folder cannot be made.
    static std::optional<std::filesystem::path> resolve(std::string_view overrideDir = {});
};

}  // namespace hl
