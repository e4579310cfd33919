/*
 * Settles where the data folder is and makes sure it exists. choose() decides from its arguments
 * alone, trying the override, then the XDG value, then the home folder. resolve() gathers those
 * arguments from the process, makes the answer absolute and has makeFolders() create what is
 * missing. Each failure in resolve() is logged there and comes back as nullopt, so a caller has
 * only the result to test.
 */
#include "platform/prefs/DataDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace hl {
namespace {

constexpr const char* kGameFolder = "henloop";

// Gives an empty string when neither source names a home, which choose() treats the same as null.
std::string accountHome() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when the system states no limit, hence the 16384 fallback. The strings in
    // entry point into this buffer, so the path has to be copied out before it goes.
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r() also returns 0 when the user has no entry; only a null found tells that case
    // apart.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

// Makes every missing folder along path, each owner-only.
bool makeFolders(const std::filesystem::path& path, std::string& error) {
    // Grows by one part per turn: /home/a/x is tested as /, /home, /home/a and then /home/a/x.
    std::filesystem::path partial;
    for (const auto& part : path) {
        partial /= part;
        struct stat info{};
        if (::stat(partial.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                error = partial.string() + " exists and is not a folder";
                return false;
            }
            // A folder that was already there skips the chmod below and keeps its own permissions.
            continue;
        }
        // EEXIST is accepted because another process may create the folder between the stat and
        // this call.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + partial.string() + ": " + std::strerror(errno);
            return false;
        }
        // The umask may have removed more bits than asked; settle on exactly 0700.
        ::chmod(partial.c_str(), 0700);
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> DataDir::choose(std::string_view overrideDir, const char* xdgDataHome,
                                                     const char* home) {
    if (!overrideDir.empty()) return std::filesystem::path(overrideDir).lexically_normal();
    if (xdgDataHome && *xdgDataHome) {
        std::filesystem::path xdg(xdgDataHome);
        if (xdg.is_absolute()) return (xdg / kGameFolder).lexically_normal();
    }
    if (home && *home) return (std::filesystem::path(home) / ".local" / "share" / kGameFolder).lexically_normal();
    return std::nullopt;
}

std::optional<std::filesystem::path> DataDir::resolve(std::string_view overrideDir) {
    const std::string home = accountHome();
    std::optional<std::filesystem::path> chosen = choose(overrideDir, std::getenv("XDG_DATA_HOME"), home.c_str());
    if (!chosen) {
        Log::error("no data folder: neither --data-dir, XDG_DATA_HOME nor a home folder is available");
        return std::nullopt;
    }
    std::error_code ec;
    // A relative override is resolved against the current folder here, so a later change of
    // working directory cannot move the data.
    std::filesystem::path folder = std::filesystem::absolute(*chosen, ec);
    if (ec) {
        Log::error("no data folder: cannot make {} absolute: {}", chosen->string(), ec.message());
        return std::nullopt;
    }
    std::string error;
    if (!makeFolders(folder, error)) {
        Log::error("no data folder: {}", error);
        return std::nullopt;
    }
    return folder;
}

}  // namespace hl
