#pragma once
// Draws into a software surface of a fixed pixel size, no display needed.
// Used for screenshots, tests and benchmarks.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/RendererOptions.h"

namespace hl {

class OffscreenRenderer : public Renderer {
public:
    explicit OffscreenRenderer(PixelSize size, const RendererOptions& options = {});
    ~OffscreenRenderer() override;

    bool valid() const;  // false (logged) when SDL could not make the surface
    PixelSize outputSize() const override;
    FrameStats render(const DrawList& list, const FrameSettings& settings) override;
    bool drawsPixels() const override { return true; }
    bool capture(PixelImage& out) override;
    void releaseTextures() override;
    void releasePage(std::uint64_t pageId) override;
    void uploadPage(const TexturePage& page) override;
    std::size_t pageTextureBytes() const override;

    // Writes the last frame as PNG; false (logged) on failure.
    bool saveScreenshot(const std::string& path);

    // On demand, a frame is only kept and is rasterised when it is captured:
    // headless runs take a screenshot now and then, and the software
    // rasteriser costs far more than the game's own frame. The picture is
    // the same either way.
    void setDrawOnDemand(bool onDemand);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hl
