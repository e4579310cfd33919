#pragma once
// The one drawing interface the engine talks to. Each frame the engine hands
// over a DrawList and the camera; the renderer sorts, culls and draws it.
#include <cstddef>
#include <cstdint>

#include "platform/render/DrawList.h"
#include "platform/render/FrameSettings.h"
#include "platform/render/FrameStats.h"
#include "platform/render/PixelImage.h"
#include "platform/render/ViewTransform.h"

namespace hl {

struct TexturePage;

class Renderer {
public:
    virtual ~Renderer() = default;

    // Current output in pixels (follows window resizes).
    virtual PixelSize outputSize() const = 0;
    ViewTransform view(const OrthoCamera& camera) const { return ViewTransform(outputSize(), camera); }

    // Draws (or, headless, lays out) one frame.
    virtual FrameStats render(const DrawList& list, const FrameSettings& settings) = 0;
    // Shows the frame (window); nothing elsewhere.
    virtual void present() {}

    // False for the headless renderer: atlases then need no pixels.
    virtual bool drawsPixels() const = 0;
    // Copy of the last frame; false when there is nothing to read.
    virtual bool capture(PixelImage& out) { (void)out; return false; }
    // Forget uploaded textures (atlases about to be freed on a scene change).
    virtual void releaseTextures() {}
    // Forget one atlas page's texture: its atlas is being freed.
    virtual void releasePage(std::uint64_t pageId) { (void)pageId; }
    // Upload an atlas page now, before it is first drawn, so its pixels do not
    // wait in memory beside the texture they become.
    virtual void uploadPage(const TexturePage& page) { (void)page; }
    // Bytes of the atlas page textures uploaded now: the renderer's own count.
    virtual std::size_t pageTextureBytes() const { return 0; }
};

}  // namespace hl
