#pragma once
// The game's sounds by name, loaded from one folder the first time a name is
// asked for and kept after that. A name without extension finds "<name>.wav"
// or "<name>.ogg"; names may reach into subfolders ("bgm/farm") but never out
// of the folder.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace hl {

class ClipLibrary {
public:
    explicit ClipLibrary(std::string folder);

    // Never null: a missing, broken or refused name logs once and stays an
    // empty clip, so a level that names a lost sound still plays.
    std::shared_ptr<const AudioClip> get(std::string_view name);

    bool isLoaded(std::string_view name) const;
    std::size_t loadedCount() const { return clips_.size(); }
    void clear() { clips_.clear(); }
    const std::string& folder() const { return folder_; }

private:
    std::shared_ptr<const AudioClip> load(const std::string& name) const;

    std::string folder_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace hl
