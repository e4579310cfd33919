#pragma once
// Turns the scene into frames: finds the camera, asks every active Drawable
// component (sprites, texts, shapes, particles, ...) for its commands in
// hierarchy order and hands the draw list to the renderer the program owns. It also owns the sprites (every assets/art/*.atlas.json, rasterised
// at the density the output needs, or sizes only for a headless renderer)
// and the sorting layers (assets/engine/sorting_layers.json). Engine services
// that are DrawSources (the UI) add their commands to the same frame. When a
// service is a DrawPoseSource (the physics), objects it names are drawn, with
// their children, at its pose between physics steps; transforms are not
// changed.
//
//   RenderSystem view(*app.renderer());
//   engine.addSystem(&view);
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"
#include "platform/render/AtlasPageCache.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameSettings.h"
#include "platform/render/FrameStats.h"
#include "platform/render/GlitchEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"

namespace hl {

class AtlasPreload;
class Camera;
class Scene;

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Renderer& renderer);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of the running program (the last one made), or null.
    static RenderSystem* instance();

    // Loads the atlases and sorting layers of an assets folder. Runs by itself
    // on the first frame when not called before; call it again to reload.
    void loadAssets(const std::string& assetsDir);
    bool assetsLoaded() const { return loaded_; }
    // Raster density for the atlases: output pixels per drawing pixel.
    // 0 (the default) picks it from the output size, and follows the output
    // when it grows (the atlases are made again at the larger density).
    void setPixelScale(float scale) { pixelScale_ = scale; }
    static constexpr float kDensitySteps = 24.0f;  // densities are whole 24ths (45 lines of a 1080 view)
    static constexpr float kMinDensity = 0.5f;
    static constexpr float kMaxDensity = 2.0f;
    // Frames a larger output must hold before the atlases are made again for it.
    static constexpr int kDensitySettleFrames = 20;
    float atlasPixelScale() const { return usedPixelScale_; }
    // The density picked for an output of this size.
    static float densityFor(PixelSize output);
    // Where rasterised atlas pages are kept between runs (default: the XDG
    // cache folder); an empty path keeps nothing. Takes effect at the next loadAssets.
    void setCacheFolder(const std::string& folder) { cache_ = AtlasPageCache(folder); }
    // Atlases made ahead of the first frame (AtlasPreload); the first load
    // takes them when they were made for what it would make itself.
    void usePreload(std::shared_ptr<AtlasPreload> preload) { preload_ = std::move(preload); }
    bool tookPreload() const { return preloadKept_ != nullptr; }
    const AtlasPageCache& cache() const { return cache_; }

    Renderer& renderer() { return renderer_; }
    SpriteLibrary& sprites() { return library_; }
    const SpriteLibrary& sprites() const { return library_; }
    // Bumped whenever the library is reloaded (sprite pointers change).
    std::uint64_t libraryVersion() const { return libraryVersion_; }
    const SortingLayers& sortingLayers() const { return layers_; }
    void setSortingLayers(SortingLayers layers) { layers_ = std::move(layers); }

    // The camera the last frame was drawn with (a default one without a Camera).
    Camera* activeCamera(Scene& scene) const;
    // Where things land on screen, with the camera of the last frame: for
    // turning touches into world or canvas points.
    ViewTransform view() const { return renderer_.view(settings_.camera); }

    // When on, a frame the renderer will not draw (a renderer without pixels:
    // headless without --offscreen, where no screenshot can be taken) is not
    // gathered at all: only the camera is noted, for view(). Off by default,
    // so the null renderer still lays frames out for whoever reads lastStats().
    void setSkipUndrawnFrames(bool skip) { skipUndrawn_ = skip; }

    // Gathers the scene into `list` and `settings` without drawing.
    void collect(Engine& engine, DrawList& list, FrameSettings& settings);

    const FrameStats& lastStats() const { return stats_; }
    const DrawList& lastDrawList() const { return list_; }
    const FrameSettings& lastSettings() const { return settings_; }
    std::int64_t framesRendered() const { return framesRendered_; }

    void beginFrame(Engine& engine) override;
    void render(Engine& engine) override;
    void afterSceneChange(Engine& engine) override;

private:
    void ensureLoaded(Engine& engine);
    void loadSortingLayers(const std::string& path);
    float choosePixelScale() const;
    void followDensity();
    void stepGlitch(Engine& engine);
    void noteCamera(Engine& engine, FrameSettings& settings) const;
    void touchDrawnAtlases();
    std::vector<std::string> learnedAtlases(const std::string& scene) const;
    void learnAtlases(const std::string& scene) const;

    Renderer& renderer_;
    std::shared_ptr<AtlasPreload> preload_;      // not yet looked at
    std::shared_ptr<AtlasPreload> preloadKept_;  // taken: the library's atlases use its cache, so it goes after them
    SpriteLibrary library_;
    SortingLayers layers_;
    AtlasPageCache cache_{AtlasPageCache::defaultFolder()};
    std::string sceneName_;         // the scene whose atlases are counted as used
    std::string prefetchedFor_;     // the scene a background load's atlases were prefetched for
    bool releaseAfterFrame_ = false;  // a new scene's first frame frees the old scene's atlases
    GlitchEffect glitch_;
    DrawList list_;
    FrameSettings settings_;
    FrameStats stats_;
    float pixelScale_ = 0.0f;
    float usedPixelScale_ = 0.0f;
    float densitySeen_ = 0.0f;   // a larger density the output asks for, and for how many frames
    int densitySeenFrames_ = 0;
    std::uint64_t libraryVersion_ = 0;
    std::int64_t framesRendered_ = 0;
    bool loaded_ = false;
    bool skipUndrawn_ = false;
};

}  // namespace hl
