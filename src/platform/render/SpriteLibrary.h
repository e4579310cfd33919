#pragma once
// Every loaded atlas, with sprites found by full name "<atlas name>/<sprite name>".
// Atlases loaded with deferred pixels get them when a sprite of theirs is
// first drawn (touch), or earlier from a prefetch on worker threads; a scene
// change frees the atlases the new scene does not draw (releaseUnused).
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/SpriteAtlas.h"

namespace hl {

class SpriteLibrary {
public:
    SpriteLibrary() = default;
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;
    SpriteLibrary(SpriteLibrary&&) noexcept = default;  // atlases live on the heap: workers keep their target
    SpriteLibrary& operator=(SpriteLibrary&& other) noexcept;

    // Loads and adds; false (already logged) when the atlas could not be read.
    bool load(const std::string& atlasPath, const AtlasLoadOptions& options = {});
    // Loads every one of these files (side by side on options.pool when it is
    // set) and adds them in the order given, as load() one after another would.
    void loadAll(const std::vector<std::string>& atlasPaths, const AtlasLoadOptions& options = {});
    // A later atlas with the same name replaces the earlier one.
    void add(std::unique_ptr<SpriteAtlas> atlas);
    void clear();

    // Null when unknown; warns once per unknown name.
    const Sprite* find(std::string_view fullName) const;
    const SpriteAtlas* atlas(std::string_view name) const;
    std::size_t atlasCount() const { return atlases_.size(); }

    // Before a sprite is drawn: its atlas gets its pixels now if it has none
    // (waiting for a prefetch under way), and counts as used in this scene.
    void touch(const Sprite* sprite) {
        if (sprite && sprite->atlas && sprite->atlas != lastTouched_) touchAtlas(sprite->atlas);
    }
    // Starts making the pixels of these atlases on worker threads (names of
    // unknown or resident atlases are skipped); collected by poll or touch.
    void prefetch(const std::vector<std::string>& names);
    // Adopts prefetched pixels that are ready, without waiting.
    void poll();
    // A new scene: atlases count as used again only once touched.
    void beginScene();
    // Frees every resident atlas not touched (nor prefetched) since beginScene;
    // `releasing` hears each page first (the renderer drops its texture).
    // Returns the number of atlases freed.
    template <class F>
    int releaseUnused(F&& releasing) {
        std::vector<std::uint64_t> pages;
        const int freed = releaseUnusedPages(pages);
        for (std::uint64_t id : pages) releasing(id);
        return freed;
    }

    // A new raster density for every atlas: resident ones let their pages go
    // (`releasing` hears each page first) and are made again at it when next
    // drawn or prefetched; the rest get it when they are first made.
    template <class F>
    void setDensity(float pixelScale, F&& releasing) {
        std::vector<std::uint64_t> pages;
        setDensityPages(pixelScale, pages);
        for (std::uint64_t id : pages) releasing(id);
    }

    // Every page of a resident atlas that still holds its pixels here (made,
    // and not yet uploaded by a renderer).
    template <class F>
    void forEachPageWithPixels(F&& visit) const {
        for (const auto& a : atlases_)
            if (a->resident())
                for (std::size_t i = 0; i < a->pageCount(); ++i)
                    if (a->page(i).hasPixels()) visit(a->page(i));
    }

    // The names of the atlases drawn since beginScene, in name order.
    std::vector<std::string> usedAtlases() const;
    // Accounting of the pixels held: resident atlases, the bytes of pixels
    // their pages still hold here (until a renderer uploads them) and the
    // bytes their pages take as textures.
    std::size_t residentAtlasCount() const;
    std::size_t residentBytes() const;
    std::size_t residentPageBytes() const;
    // Since load: atlases whose pages were read from the cache, and rasterised.
    int pagesFromCache() const { return fromCache_; }
    int atlasesRasterised() const { return rasterised_; }

private:
    void reindex();
    void place(std::unique_ptr<SpriteAtlas> atlas);  // add() without the index
    void touchAtlas(const SpriteAtlas* atlas);
    SpriteAtlas* mutableAtlas(const SpriteAtlas* atlas);
    void adopt(SpriteAtlas& atlas, AtlasPixels pixels);
    void startQueued();
    void waitAll();
    int releaseUnusedPages(std::vector<std::uint64_t>& pages);
    void setDensityPages(float pixelScale, std::vector<std::uint64_t>& pages);
    static void releaseAtlas(SpriteAtlas& atlas, std::vector<std::uint64_t>& pages);

    struct Job {
        SpriteAtlas* atlas = nullptr;
        std::future<AtlasPixels> result;  // invalid while queued
    };

    std::vector<std::unique_ptr<SpriteAtlas>> atlases_;
    std::map<std::string, const Sprite*, std::less<>> byName_;
    mutable std::vector<std::string> warned_;
    std::map<const SpriteAtlas*, std::uint64_t> usedIn_;    // atlas -> scene epoch it was last drawn in
    std::map<const SpriteAtlas*, std::uint64_t> wantedIn_;  // atlas -> scene epoch it was last prefetched for
    std::vector<Job> jobs_;
    std::uint64_t epoch_ = 1;
    const SpriteAtlas* lastTouched_ = nullptr;
    int fromCache_ = 0;
    int rasterised_ = 0;
};

}  // namespace hl
