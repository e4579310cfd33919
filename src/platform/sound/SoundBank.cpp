#include "platform/sound/SoundBank.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Mirrors the library's own lookup so the bank can tell which folder holds
// the sound before asking it; the library still vets the name itself.
bool folderHas(const std::string& folder, const std::string& name) {
    const fs::path base = fs::path(folder) / name;
    if (base.has_extension() && isFile(base)) return true;
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path candidate = base;
        candidate += ext;
        if (isFile(candidate)) return true;
    }
    return false;
}

std::string joined(const std::vector<std::string>& folders) {
    std::string out;
    for (const auto& f : folders) {
        if (!out.empty()) out += "', '";
        out += f;
    }
    return "'" + out + "'";
}

}  // namespace

SoundBank::SoundBank(std::vector<std::string> folders) : folders_(std::move(folders)) {
    libraries_.reserve(folders_.size());
    for (const auto& f : folders_) libraries_.emplace_back(f);
}

void SoundBank::clear() {
    clips_.clear();
    for (auto& lib : libraries_) lib.clear();
}

std::shared_ptr<const AudioClip> SoundBank::get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::string key(name);
    auto clip = find(key);
    clips_.emplace(std::move(key), clip);
    return clip;
}

std::shared_ptr<const AudioClip> SoundBank::find(const std::string& name) {
    for (auto& lib : libraries_)
        if (!name.empty() && folderHas(lib.folder(), name)) return lib.get(name);
    // One folder (or a name the library refuses) gets the library's own message.
    if (libraries_.size() == 1) return libraries_.front().get(name);
    if (libraries_.empty() || name.empty() || name.find("..") != std::string::npos || name.front() == '/')
        return libraries_.empty() ? AudioClip::silent(name) : libraries_.front().get(name);
    Log::warning("audio: no sound file for clip '{}' in {} (tried {}.wav and {}.ogg)", name, joined(folders_), name,
                 name);
    return AudioClip::silent(name);
}

}  // namespace hl
