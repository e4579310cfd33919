#include "platform/render/WindowRenderer.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/sdl/SdlFrameDrawer.h"

namespace hl {

struct WindowRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::SdlFrameDrawer> drawer;
    bool hardware = false;
    bool videoStarted = false;

    ~Impl() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

WindowRenderer::WindowRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WindowRenderer::~WindowRenderer() = default;

std::unique_ptr<WindowRenderer> WindowRenderer::create(PixelSize size, const RendererOptions& options) {
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error("window: SDL video could not start: {}", SDL_GetError());
        return nullptr;
    }
    impl->videoStarted = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl->window = SDL_CreateWindow(options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    size.width > 0 ? size.width : 1280, size.height > 0 ? size.height : 720,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        Log::error("window: cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (options.preferHardware)
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        Log::error("window: no renderer, hardware or software: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(impl->renderer, &info) == 0) {
        impl->hardware = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        Log::info("window: drawing with {} ({})", info.name, impl->hardware ? "hardware" : "software");
    }
    impl->drawer = std::make_unique<sdl::SdlFrameDrawer>(impl->renderer, options);
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(std::move(impl)));
}

PixelSize WindowRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return {w, h};
}

FrameStats WindowRenderer::render(const DrawList& list, const FrameSettings& settings) {
    return impl_->drawer->render(list, settings, outputSize());
}

void WindowRenderer::present() { SDL_RenderPresent(impl_->renderer); }
bool WindowRenderer::capture(PixelImage& out) { return impl_->drawer->capture(out); }
void WindowRenderer::releaseTextures() { impl_->drawer->releaseTextures(); }

void WindowRenderer::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning("window: cannot {} fullscreen: {}", on ? "enter" : "leave", SDL_GetError());
}

bool WindowRenderer::fullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool WindowRenderer::hardwareAccelerated() const { return impl_->hardware; }
void WindowRenderer::setTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

float WindowRenderer::pixelDensity() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    return ww > 0 ? float(outputSize().width) / float(ww) : 1.0f;
}

std::uint32_t WindowRenderer::windowId() const { return SDL_GetWindowID(impl_->window); }

}  // namespace hl
