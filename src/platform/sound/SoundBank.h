#pragma once
// The game's sounds by name across several folders, searched in order: the
// authored sounds of the assets folder first, then the ones the build
// synthesizes. A name found nowhere logs once and stays an empty clip.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLibrary.h"

namespace hl {

class SoundBank {
public:
    explicit SoundBank(std::vector<std::string> folders);

    // Never null.
    std::shared_ptr<const AudioClip> get(std::string_view name);

    const std::vector<std::string>& folders() const { return folders_; }
    std::size_t loadedCount() const { return clips_.size(); }
    void clear();

private:
    std::shared_ptr<const AudioClip> find(const std::string& name);

    std::vector<std::string> folders_;
    std::vector<ClipLibrary> libraries_;  // one per folder, same order
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace hl
