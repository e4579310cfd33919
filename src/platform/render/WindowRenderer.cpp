#include "platform/render/WindowRenderer.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/Log.h"
#include "platform/render/sdl/SdlFrameDrawer.h"

namespace hl {

struct WindowRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::SdlFrameDrawer> drawer;
    bool hardware = false;
    bool vsync = false;  // the renderer says presenting waits for the display
    bool videoStarted = false;
    std::chrono::steady_clock::time_point lastPresent{};
    // Set when the device lost every texture (a phone's GL context going with the
    // app in the background, a reset driver): drawn pages are uploaded again.
    std::atomic<bool> deviceReset{false};
    bool watching = false;

    static int watch(void* self, SDL_Event* event) {
        if (event->type == SDL_RENDER_DEVICE_RESET) static_cast<Impl*>(self)->deviceReset = true;
        return 0;
    }

    // One frame of the display the window is on (60 Hz when it does not say).
    std::chrono::duration<double> displayPeriod() const {
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(window);
        int hz = 0;
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) hz = mode.refresh_rate;
        return std::chrono::duration<double>(1.0 / (hz >= 20 && hz <= 1000 ? hz : kFallbackHz));
    }
    static constexpr int kFallbackHz = 60;
    // With vsync the wait is the display's; the limiter only catches a driver that
    // does not wait, and leaves this much of a frame so a real vsync is never missed.
    static constexpr double kVsyncGuard = 0.9;

    ~Impl() {
        if (watching) SDL_DelEventWatch(&Impl::watch, this);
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
    // A 2D frame never tests depth or stencil. Without those buffers a software GL
    // (Mesa's llvmpipe) takes its faster paths: plain-colour fills, and opaque
    // drawings that throw away what lies under them instead of shading it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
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
        // SDL's software renderer may say vsync without waiting for the display: it is paced by sleeping.
        impl->vsync = impl->hardware && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::info("window: drawing with {} ({}, {})", info.name, impl->hardware ? "hardware" : "software",
                  impl->vsync ? "vsync" : "paced by sleeping");
    }
    impl->drawer = std::make_unique<sdl::SdlFrameDrawer>(impl->renderer, options);
    SDL_AddEventWatch(&Impl::watch, impl.get());
    impl->watching = true;
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(std::move(impl)));
}

PixelSize WindowRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return {w, h};
}

FrameStats WindowRenderer::render(const DrawList& list, const FrameSettings& settings) {
    // The atlases make the pixels again as their pages are drawn (the page cache, else the drawings).
    if (impl_->deviceReset.exchange(false)) impl_->drawer->releaseTextures();
    return impl_->drawer->render(list, settings, outputSize());
}

void WindowRenderer::present() {
    // Never more frames than the display shows, and never a busy wait: without
    // vsync (the software renderer, a driver that refuses it) the thread sleeps
    // out the rest of the display's frame.
    using clock = std::chrono::steady_clock;
    const auto period = impl_->displayPeriod() * (impl_->vsync ? Impl::kVsyncGuard : 1.0);
    const auto due = impl_->lastPresent + std::chrono::duration_cast<clock::duration>(period);
    if (clock::now() < due) std::this_thread::sleep_until(due);
    SDL_RenderPresent(impl_->renderer);
    // With vsync the count starts when the display took the frame. Without, it
    // runs from when the frame was due, so the rate holds without drifting; a
    // frame a whole period late starts the count again.
    const auto now = clock::now();
    const bool onTime = now - due < std::chrono::duration_cast<clock::duration>(period);
    impl_->lastPresent = impl_->vsync || !onTime ? now : due;
}
bool WindowRenderer::capture(PixelImage& out) { return impl_->drawer->capture(out); }
void WindowRenderer::releaseTextures() { impl_->drawer->releaseTextures(); }
void WindowRenderer::releasePage(std::uint64_t pageId) { impl_->drawer->releasePage(pageId); }
void WindowRenderer::uploadPage(const TexturePage& page) { impl_->drawer->uploadPage(page); }
std::size_t WindowRenderer::pageTextureBytes() const { return impl_->drawer->pageTextureBytes(); }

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
