#pragma once
// A set of sprites described by one atlas JSON file:
//   {"name":"chicken_white","pixelsPerUnit":128,"recolor":{"#FFFFFF":"#A0522D"},
//    "sprites":[{"name":"idle_0","svg":"chicken/idle_0.svg","pivot":[0.5,0.0],"border":[0,0,0,0]}]}
// Drawings (SVG, or PNG when the path ends in .png) are relative to the atlas
// file, rasterised (or read back from the page cache) and shelf-packed into a
// few pages: at load, or later when the options defer the pixels, so a scene
// only pays for the atlases it draws. Sprites keep their address when pixels
// come and go; only their page and region change.
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AtlasLoadOptions.h"
#include "platform/render/AtlasPageCache.h"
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

    // Pixels: whether this atlas draws pixels at all, whether it has pages now,
    // the bytes of pixels its pages still hold here (a page's go once a renderer
    // has uploaded it) and the bytes its pages take as textures.
    bool drawsPixels() const { return rasterize_; }
    bool resident() const { return resident_; }
    std::size_t pixelBytes() const;
    std::size_t pageBytes() const;
    float density() const { return scale_; }
    // A new raster density (output pixels per drawing pixel, capped as at load)
    // for the pages made from now on; the atlas must not be resident.
    void setDensity(float pixelScale);

    // Makes the pages without touching this atlas (safe on another thread while
    // the atlas is not adopted or released): from the cache when it holds them,
    // else by rasterising, and then kept in the cache.
    AtlasPixels rasterise() const;
    // Takes pages made by rasterise() (main thread): sprites point into them.
    void adopt(AtlasPixels pixels);
    // Frees the pages; sprites stay, with no page, until pixels come again.
    void releasePixels();
    // rasterise() then adopt(), unless already resident.
    void makeResident();

private:
    friend struct TexturePage;
    SpriteAtlas() = default;
    // A renderer uploaded this page: its pixels here go.
    void dropPixels(const TexturePage& page);
    // The pages that let their pixels go get them again (main thread).
    void remakePixels();

    struct Source {
        std::string file;      // the drawing, empty when the entry has none
        bool isPng = false;
        bool broken = false;   // already a placeholder from its sizes
    };
    std::uint64_t contentKey(std::vector<std::optional<std::string>>& bytes) const;

    std::string name_;
    std::string path_;
    std::string text_;  // the atlas file, part of the cache key
    float pixelsPerUnit_ = 100.0f;
    float scale_ = 1.0f;
    int maxPageSize_ = 2048;
    bool rasterize_ = false;
    bool resident_ = false;
    const AtlasPageCache* cache_ = nullptr;
    WorkerPool* pool_ = nullptr;  // shares out the drawings of one rasterise; null: one after another
    std::map<std::string, std::string> recolor_;
    std::vector<Source> sources_;  // one per sprite
    std::vector<Sprite> sprites_;
    std::vector<std::unique_ptr<TexturePage>> pages_;
};

}  // namespace hl
