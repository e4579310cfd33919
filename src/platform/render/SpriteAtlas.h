#pragma once
// A set of sprites described by one atlas JSON file:
//   {"name":"chicken_white","pixelsPerUnit":128,"recolor":{"#FFFFFF":"#A0522D"},
//    "sprites":[{"name":"idle_0","svg":"chicken/idle_0.svg","pivot":[0.5,0.0],"border":[0,0,0,0]}]}
// Drawings (SVG, or PNG when the path ends in .png) are relative to the atlas
// file, rasterised at load and shelf-packed into a few pages.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AtlasLoadOptions.h"
#include "platform/render/Sprite.h"
#include "platform/render/TexturePage.h"

namespace hl {

class SpriteAtlas {
public:
    // Null (with one log line) when the file cannot be read or is not a JSON
    // object. Bad entries inside are logged and skipped or shown as placeholders.
    static std::unique_ptr<SpriteAtlas> load(const std::string& path, const AtlasLoadOptions& options = {});

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // By the sprite's own name ("idle_0") or full name ("chicken_white/idle_0").
    const Sprite* find(std::string_view name) const;
    std::span<const Sprite> sprites() const { return sprites_; }
    std::size_t pageCount() const { return pages_.size(); }
    const TexturePage& page(std::size_t i) const { return *pages_[i]; }
    int placeholderCount() const;

private:
    SpriteAtlas() = default;

    std::string name_;
    std::string path_;
    float pixelsPerUnit_ = 100.0f;
    std::vector<Sprite> sprites_;
    std::vector<std::unique_ptr<TexturePage>> pages_;
};

}  // namespace hl
