#pragma once
// Rasterised atlas pages kept on disk between runs, so a second start decodes
// pictures instead of rasterising drawings. One entry per atlas and density,
// named by a hash of everything the pixels come from (the atlas file, every
// drawing's bytes, the density, the page size and the rasteriser's version):
// a changed drawing gives a new entry and the old one of that atlas and
// density is removed. Every entry carries a checksum of its contents; a short,
// damaged or foreign entry is reported once and rasterised again, never shown.
// The folder is $XDG_CACHE_HOME/henloop/atlas (or ~/.cache/henloop/atlas) and
// may be deleted at any time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/TexturePage.h"

namespace hl {

class WorkerPool;

// What rasterising one atlas produced: its pages and where each sprite sits.
struct AtlasPixels {
    struct Place {
        int page = -1;  // -1: no pixels (a placeholder)
        Rect region;
        bool placeholder = false;
    };
    std::vector<std::unique_ptr<TexturePage>> pages;
    std::vector<Place> places;  // one per sprite, in the atlas's order
    bool fromCache = false;
};

class AtlasPageCache {
public:
    // The cache folder from the environment; empty when there is neither
    // XDG_CACHE_HOME nor HOME (then nothing is cached).
    static std::filesystem::path defaultFolder();

    explicit AtlasPageCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
    const std::filesystem::path& folder() const { return folder_; }
    bool enabled() const { return !folder_.empty(); }

    // The entry's file for an atlas, density and content key.
    std::filesystem::path entryPath(const std::string& atlasName, float density, std::uint64_t key) const;

    // The pages of an entry, or nothing when there is none; a damaged entry is
    // logged, removed and reported as none. `spriteCount` must match.
    // With a pool the pages are inflated side by side.
    std::optional<AtlasPixels> read(const std::string& atlasName, float density, std::uint64_t key,
                                    std::size_t spriteCount, WorkerPool* pool = nullptr) const;
    // Writes the entry (through a temporary file, so a cut-off write never
    // looks whole) and removes older entries of the same atlas and density.
    // With a pool the pages are compressed side by side; the bytes are the same.
    bool write(const std::string& atlasName, float density, std::uint64_t key, const AtlasPixels& pixels,
               WorkerPool* pool = nullptr) const;
    // write() on a thread of its own, from a copy of the pages, so whoever made
    // them need not wait for the compression. A read of the same entry waits
    // for it; so does finishWrites(), and the program's end.
    void writeLater(const std::string& atlasName, float density, std::uint64_t key, const AtlasPixels& pixels) const;
    static void finishWrites();

private:
    std::filesystem::path folder_;
};

// FNV-1a, 64 bits: the content key of an entry is built from it.
struct ContentHash {
    std::uint64_t value = 0xcbf29ce484222325ull;
    void add(const void* data, std::size_t size);
    void add(const std::string& s) {
        add(s.data(), s.size());
        const std::uint64_t n = s.size();
        add(&n, sizeof n);
    }
};

}  // namespace hl
