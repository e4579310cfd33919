#pragma once
// Every loaded atlas, with sprites found by full name "<atlas name>/<sprite name>".
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/SpriteAtlas.h"

namespace hl {

class SpriteLibrary {
public:
    // Loads and adds; false (already logged) when the atlas could not be read.
    bool load(const std::string& atlasPath, const AtlasLoadOptions& options = {});
    // A later atlas with the same name replaces the earlier one.
    void add(std::unique_ptr<SpriteAtlas> atlas);
    void clear();

    // Null when unknown; warns once per unknown name.
    const Sprite* find(std::string_view fullName) const;
    const SpriteAtlas* atlas(std::string_view name) const;
    std::size_t atlasCount() const { return atlases_.size(); }

private:
    void reindex();

    std::vector<std::unique_ptr<SpriteAtlas>> atlases_;
    std::map<std::string, const Sprite*, std::less<>> byName_;
    mutable std::vector<std::string> warned_;
};

}  // namespace hl
