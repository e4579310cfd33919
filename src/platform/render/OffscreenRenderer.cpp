/*
 * Rasterises frames in memory, with an SDL software renderer that targets a surface. Normally
 * render draws at once; in on-demand mode it keeps a copy of the newest frame, which is drawn when
 * capture is called or the mode is switched off. The drawer exists only if the target could be
 * created, so its presence is what the other methods test before using it.
 */
#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>

#include "platform/core/Log.h"
#include "platform/render/sdl/SdlFrameDrawer.h"
#include "platform/render/sdl/SdlPixels.h"

namespace hl {

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::SdlFrameDrawer> drawer;
    PixelSize size;
    bool onDemand = false;
    std::optional<DrawList> pending;  // the last frame, not yet rasterised
    FrameSettings pendingSettings;

    void drawPending() {
        if (!pending || !drawer) return;
        drawer->render(*pending, pendingSettings, size);
        // SDL may queue drawing commands; flushing makes sure they have reached the surface.
        SDL_RenderFlush(renderer);
        // Once drawn, the frame is dropped, so a second capture reads the same pixels without
        // drawing again.
        pending.reset();
    }

    ~Impl() {
        // Torn down in reverse order of creation: the drawer uses the renderer, and the renderer
        // draws into the surface.
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenRenderer::OffscreenRenderer(PixelSize size, const RendererOptions& options) : impl_(std::make_unique<Impl>()) {
    // A size of zero or less becomes 1, so outputSize may differ from what the caller asked for.
    size.width = std::clamp(size.width, 1, 16384);
    size.height = std::clamp(size.height, 1, 16384);
    impl_->size = size;
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->renderer) {
        Log::error("render: cannot create a {}x{} off-screen target: {}", size.width, size.height, SDL_GetError());
        return;
    }
    impl_->drawer = std::make_unique<sdl::SdlFrameDrawer>(impl_->renderer, options);
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::valid() const { return impl_->drawer != nullptr; }
PixelSize OffscreenRenderer::outputSize() const { return impl_->size; }

FrameStats OffscreenRenderer::render(const DrawList& list, const FrameSettings& settings) {
    if (!impl_->drawer) return {};
    if (impl_->onDemand) {
        // Replaces a kept frame that was never captured, which is then never drawn. The list is
        // copied, but sprites and the glitch frame are still reached through pointers and must
        // live until the frame is drawn or dropped.
        impl_->pending = list;
        impl_->pendingSettings = settings;
        FrameStats kept;
        // Nothing has been culled or batched yet, so submitted is the one count known.
        kept.submitted = static_cast<int>(list.size());
        return kept;
    }
    FrameStats s = impl_->drawer->render(list, settings, impl_->size);
    SDL_RenderFlush(impl_->renderer);
    return s;
}

bool OffscreenRenderer::capture(PixelImage& out) {
    impl_->drawPending();
    return impl_->drawer && impl_->drawer->capture(out);
}

void OffscreenRenderer::releaseTextures() {
    // A kept frame points at sprites whose pages are about to go.
    impl_->pending.reset();
    if (impl_->drawer) impl_->drawer->releaseTextures();
}

void OffscreenRenderer::releasePage(std::uint64_t pageId) {
    if (impl_->drawer) impl_->drawer->releasePage(pageId);
}

void OffscreenRenderer::uploadPage(const TexturePage& page) {
    if (impl_->drawer) impl_->drawer->uploadPage(page);
}

std::size_t OffscreenRenderer::pageTextureBytes() const { return impl_->drawer ? impl_->drawer->pageTextureBytes() : 0; }

void OffscreenRenderer::setDrawOnDemand(bool onDemand) {
    // The kept frame is drawn before the mode changes; left pending, it would be painted over
    // newer frames at the next capture.
    if (!onDemand) impl_->drawPending();
    impl_->onDemand = onDemand;
}

bool OffscreenRenderer::saveScreenshot(const std::string& path) {
    PixelImage img;
    if (!capture(img)) {
        Log::error("screenshot {}: nothing to save", path);
        return false;
    }
    SDL_Surface* s = sdl::wrap(img);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::error("screenshot {}: {}", path, SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace hl
