#pragma once
// Private to the render module: draws a frame with any SDL_Renderer. The
// window and the off-screen renderer differ only in what they draw onto.
#include <SDL.h>

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FramePlan.h"
#include "platform/render/FrameSettings.h"
#include "platform/render/RendererOptions.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/ViewTransform.h"

namespace hl {
struct GlitchFrame;
}

namespace hl::sdl {

class SdlFrameDrawer {
public:
    SdlFrameDrawer(SDL_Renderer* renderer, RendererOptions options);
    ~SdlFrameDrawer();
    SdlFrameDrawer(const SdlFrameDrawer&) = delete;
    SdlFrameDrawer& operator=(const SdlFrameDrawer&) = delete;

    FrameStats render(const DrawList& list, const FrameSettings& settings, PixelSize output);
    bool capture(PixelImage& out);
    void releaseTextures();
    void releasePage(std::uint64_t pageId);
    void uploadPage(const TexturePage& page) { pageTexture(&page); }
    std::size_t pageTextureBytes() const { return pageBytes_; }

private:
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0, margin = 0;
        std::int64_t lastUsed = 0;
        std::size_t shape = 0;  // the words and their size, whatever the colours
    };

    SDL_Texture* pageTexture(const TexturePage* page);
    void drawPass(const PlanPass& pass, const ViewTransform& view);
    void drawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount);
    void drawText(const TextCommand& text, const ViewTransform& view);
    TextEntry* textTexture(const TextCommand& text, int pixelSize, int outline, int wrapWidth);
    bool ensureTargets(PixelSize size);
    int composeGlitch(const GlitchFrame& glitch, const PixelRect& vp);  // the whole-view copies it drew
    void evictTexts();

    SDL_Renderer* renderer_;
    RendererOptions options_;
    std::unordered_map<std::uint64_t, SDL_Texture*> pages_;
    std::unordered_map<std::uint64_t, std::size_t> pageSizes_;
    std::size_t pageBytes_ = 0;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unique_ptr<TextRasterizer> rasterizer_;
    bool fontTried_ = false;
    std::future<std::optional<std::string>> fontFound_;  // fontconfig's answer, looked for from the start
    SDL_Texture* worldTarget_ = nullptr;
    SDL_Texture* glitchTarget_ = nullptr;
    PixelSize targetSize_;
    bool targetsFailed_ = false;
    FramePlan plan_;
    std::vector<SDL_Vertex> vertices_;
    bool software_ = false;               // SDL's software rasteriser: big triangles are split
    std::vector<SDL_Vertex> splitVertices_;
    std::int64_t frame_ = 0;
};

}  // namespace hl::sdl
