#include "platform/render/SpriteLibrary.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace hl {

bool SpriteLibrary::load(const std::string& atlasPath, const AtlasLoadOptions& options) {
    auto a = SpriteAtlas::load(atlasPath, options);
    if (!a) return false;
    add(std::move(a));
    return true;
}

void SpriteLibrary::add(std::unique_ptr<SpriteAtlas> atlas) {
    if (!atlas) return;
    auto same = std::find_if(atlases_.begin(), atlases_.end(), [&](const auto& a) { return a->name() == atlas->name(); });
    if (same != atlases_.end()) *same = std::move(atlas);
    else atlases_.push_back(std::move(atlas));
    reindex();
}

void SpriteLibrary::clear() {
    atlases_.clear();
    byName_.clear();
}

void SpriteLibrary::reindex() {
    byName_.clear();
    for (const auto& a : atlases_)
        for (const Sprite& s : a->sprites()) byName_[s.name] = &s;
}

const Sprite* SpriteLibrary::find(std::string_view fullName) const {
    auto it = byName_.find(fullName);
    if (it != byName_.end()) return it->second;
    if (std::find(warned_.begin(), warned_.end(), fullName) == warned_.end()) {
        warned_.emplace_back(fullName);
        Log::warning("sprite \"{}\" is not in any loaded atlas", fullName);
    }
    return nullptr;
}

const SpriteAtlas* SpriteLibrary::atlas(std::string_view name) const {
    for (const auto& a : atlases_)
        if (a->name() == name) return a.get();
    return nullptr;
}

}  // namespace hl
