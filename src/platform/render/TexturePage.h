#pragma once
// One packed texture of an atlas. Its pixels stay here until a drawing
// renderer has uploaded them (headless code and tests inspect them); then the
// renderer's copy is the only one, and the page can make its pixels again
// (from the page cache, or by rasterising) should the renderer lose it.
#include <cstddef>
#include <cstdint>

#include "platform/render/PixelImage.h"

namespace hl {

class SpriteAtlas;

struct TexturePage {
    std::uint64_t id = 0;  // unique per process, never reused
    // Width and height always; the pixels only while hasPixels().
    PixelImage image;

    static std::uint64_t nextId();

    bool hasPixels() const { return !image.argb.empty(); }
    // Bytes the page takes as a 32-bit texture, whether or not its pixels are here.
    std::size_t textureBytes() const { return static_cast<std::size_t>(image.width) * image.height * 4; }

    // For an upload (main thread): the pixels, made again by the page's atlas
    // when they were let go. Null when they cannot be had.
    const PixelImage* pixelsForUpload() const;
    // A renderer holds the page now: the copy here goes, when the atlas can make it again.
    void uploaded() const;

private:
    friend class SpriteAtlas;
    SpriteAtlas* owner_ = nullptr;  // set when an atlas adopts the page
};

}  // namespace hl
