#pragma once
// The game window: resizable, fullscreen on request, hardware drawing with
// vsync when the system offers it, software drawing otherwise.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/RendererOptions.h"

namespace hl {

class WindowRenderer : public Renderer {
public:
    // Null (logged) when no window can be opened.
    static std::unique_ptr<WindowRenderer> create(PixelSize size, const RendererOptions& options = {});
    ~WindowRenderer() override;

    PixelSize outputSize() const override;  // drawable pixels (high-DPI aware)
    FrameStats render(const DrawList& list, const FrameSettings& settings) override;
    void present() override;
    bool drawsPixels() const override { return true; }
    bool capture(PixelImage& out) override;
    void releaseTextures() override;
    void releasePage(std::uint64_t pageId) override;
    void uploadPage(const TexturePage& page) override;
    std::size_t pageTextureBytes() const override;

    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    bool fullscreen() const;
    bool hardwareAccelerated() const;
    void setTitle(const std::string& title);
    // Drawable pixels per window coordinate, for turning pointer events into pixels.
    float pixelDensity() const;
    std::uint32_t windowId() const;

private:
    struct Impl;
    explicit WindowRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace hl
