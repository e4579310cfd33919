/*
 * Turns clip names into loaded clips and remembers each result. On a miss, get has load check the
 * name, try it as written if it has an extension, then with .wav and .ogg added, and settle for a
 * silent clip.
 */
#include "platform/audio/ClipLibrary.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

// Clip names come from level and table data; one must not be able to point
// the loader at a file outside the sound folder.
bool staysInsideFolder(const std::string& name) {
    // A backslash separates folders on some platforms only, and a NUL would end the path early in
    // C file calls.
    if (name.empty() || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    fs::path p(name);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole path parts are compared, so "a..b" passes while "bgm/../x" is refused although it
    // would stay inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

bool isFile(const fs::path& p) {
    // With an error code passed in, a failed lookup counts as no file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

ClipLibrary::ClipLibrary(std::string folder) : folder_(std::move(folder)) {}

bool ClipLibrary::isLoaded(std::string_view name) const { return clips_.find(name) != clips_.end(); }

std::shared_ptr<const AudioClip> ClipLibrary::get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::string key(name);
    auto clip = load(key);
    // Silent clips are kept too, so a file added later is found only after clear().
    clips_.emplace(key, clip);
    return clip;
}

std::shared_ptr<const AudioClip> ClipLibrary::load(const std::string& name) const {
    if (!staysInsideFolder(name)) {
        Log::warning("audio: refused clip name '{}': it must be a relative path inside '{}'", name, folder_);
        return AudioClip::silent(name);
    }
    const fs::path base = fs::path(folder_) / name;
    if (base.has_extension() && isFile(base)) return AudioClip::loadFile(base.string(), name);
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path candidate = base;
        // Appends rather than replaces: "step.1" becomes "step.1.wav".
        candidate += ext;
        if (isFile(candidate)) return AudioClip::loadFile(candidate.string(), name);
    }
    Log::warning("audio: no sound file for clip '{}' in '{}' (tried {}.wav and {}.ogg)", name, folder_, name, name);
    return AudioClip::silent(name);
}

}  // namespace hl
