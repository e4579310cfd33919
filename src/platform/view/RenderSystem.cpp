#include "platform/view/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/DrawPoseSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/render/WorkerPool.h"
#include "platform/view/AtlasPreload.h"
#include "platform/view/Camera.h"
#include "platform/view/DrawSource.h"
#include "platform/view/Drawable.h"
#include "platform/view/ScreenGlitch.h"

namespace hl {
namespace {

RenderSystem* g_instance = nullptr;

// Scene names become file names in the cache folder: only plain names do.
bool plainSceneName(const std::string& scene) {
    return !scene.empty() && scene.find_first_of("/\\") == std::string::npos && scene.find("..") == std::string::npos;
}

const std::vector<std::string> kDefaultSortingLayers{"Background", "Far",    "Default", "Ground",    "Object",
                                                     "Player",     "Effect", "Foreground", "UI"};

// One generator state per frame, from the run's seed: a replay shows the same
// tears on the same frames even if some frame was never drawn.
std::uint64_t glitchSeed(std::uint64_t seed, std::int64_t frame) {
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(frame) * 0xD1B54A32D192ED03ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

RenderSystem::RenderSystem(Renderer& renderer) : renderer_(renderer), layers_(kDefaultSortingLayers) {
    g_instance = this;
}

RenderSystem::~RenderSystem() {
    if (g_instance == this) g_instance = nullptr;
    if (renderer_.drawsPixels() && loaded_) learnAtlases(sceneName_);
    // Uploaded textures point into pages this library is about to free.
    renderer_.releaseTextures();
}

RenderSystem* RenderSystem::instance() { return g_instance; }

float RenderSystem::choosePixelScale() const {
    if (pixelScale_ > 0.0f) return pixelScale_;
    return densityFor(renderer_.outputSize());
}

float RenderSystem::densityFor(PixelSize output) {
    // The art is drawn for a 1080-line view; rasterise for the view's real
    // height, rounded up to a whole step of 45 lines: the common heights (720,
    // 900, 1080, 1440, 2160) get exactly what they show, never blurrier, and
    // odd window sizes share a few densities instead of one cache entry each.
    const PixelRect vp = ViewTransform::viewportFor(output);
    const float exact = static_cast<float>(vp.h) / ViewTransform::kCanvasHeight;
    return std::clamp(std::ceil(exact * kDensitySteps - 1e-3f) / kDensitySteps, kMinDensity, kMaxDensity);
}

void RenderSystem::followDensity() {
    // A window grown larger (fullscreen, a bigger display) shows the art larger
    // than its pages hold it: once the size has held for a moment (not on every
    // frame of a drag), the atlases are made again at the density it needs. A
    // smaller window keeps the sharper pages it has.
    const float wanted = choosePixelScale();
    if (!(wanted > usedPixelScale_ + 1e-4f)) {
        densitySeenFrames_ = 0;
        return;
    }
    if (wanted != densitySeen_) {
        densitySeen_ = wanted;
        densitySeenFrames_ = 0;
    }
    if (++densitySeenFrames_ < kDensitySettleFrames) return;
    densitySeenFrames_ = 0;
    usedPixelScale_ = wanted;
    library_.setDensity(wanted, [this](std::uint64_t page) { renderer_.releasePage(page); });
    // What this scene draws comes again on workers; the next frame waits for what it draws.
    library_.prefetch(library_.usedAtlases());
}

void RenderSystem::loadAssets(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    renderer_.releaseTextures();
    library_.clear();
    ++libraryVersion_;
    loaded_ = true;

    AtlasLoadOptions options;
    options.rasterize = renderer_.drawsPixels();
    options.pixelScale = choosePixelScale();
    // Sizes of every atlas now; pixels for an atlas when the scene first draws it.
    options.deferPixels = true;
    options.cache = &cache_;
    options.pool = &WorkerPool::shared();
    usedPixelScale_ = options.rasterize ? options.pixelScale : 0.0f;

    // Made ahead while the program opened its window, for what this load would make: taken as it is.
    std::shared_ptr<AtlasPreload> preload = std::move(preload_);
    if (preload && preload->request().assetsDir == assetsDir && preload->request().rasterize == options.rasterize &&
        (!options.rasterize || preload->request().density == options.pixelScale) &&
        preload->request().cacheFolder == cache_.folder()) {
        library_ = preload->take();
        preloadKept_ = std::move(preload);  // its atlases read and write through its cache
    } else {
        preloadKept_.reset();
        library_.loadAll(AtlasPreload::atlasFiles(assetsDir), options);
    }

    loadSortingLayers((fs::path(assetsDir) / "engine" / "sorting_layers.json").string());
}

void RenderSystem::loadSortingLayers(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::warning("{}: missing; using the built-in sorting layers", path);
        layers_ = SortingLayers(kDefaultSortingLayers);
        return;
    }
    const nlohmann::json j = SceneLoader::readJsonFile(path);
    if (j.is_null()) {  // already logged
        layers_ = SortingLayers(kDefaultSortingLayers);
        return;
    }
    const nlohmann::json* list = &j;
    if (j.is_object() && j.contains("layers")) list = &j["layers"];
    std::vector<std::string> names;
    bool ok = list->is_array() && !list->empty();
    if (ok)
        for (const auto& n : *list) {
            if (!n.is_string() || n.get<std::string>().empty()) { ok = false; break; }
            if (std::find(names.begin(), names.end(), n.get<std::string>()) == names.end())
                names.push_back(n.get<std::string>());
        }
    if (!ok) {
        Log::warning("{}: field 'layers': expected a list of layer names, back to front; using the built-in ones",
                     path);
        names = kDefaultSortingLayers;
    }
    layers_ = SortingLayers(std::move(names));
}

void RenderSystem::ensureLoaded(Engine& engine) {
    if (loaded_) return;
    loadAssets(engine.config().assetsDir.empty() ? "." : engine.config().assetsDir);
    // The scene already there at start: its atlases of last time (on a first start,
    // the ones its file names sprites of), on workers while it starts.
    sceneName_ = engine.scenes().activeName();
    if (!renderer_.drawsPixels()) return;
    std::vector<std::string> names = learnedAtlases(sceneName_);
    if (names.empty() && plainSceneName(sceneName_))
        names = AtlasPreload::sceneAtlases(engine.assetPath("scenes/" + sceneName_ + ".json"), library_);
    library_.prefetch(names);
}

void RenderSystem::beginFrame(Engine& engine) {
    ensureLoaded(engine);
    if (!renderer_.drawsPixels()) return;
    followDensity();
    library_.poll();
    // While the loading screen builds the next scene, workers make the pixels it drew last time.
    if (engine.scenes().loadPending()) {
        const std::string next = engine.scenes().loadingName();
        if (next != prefetchedFor_) {
            prefetchedFor_ = next;
            library_.prefetch(learnedAtlases(next));
        }
    }
}

std::vector<std::string> RenderSystem::learnedAtlases(const std::string& scene) const {
    return AtlasPreload::learnedAtlases(cache_, scene, library_);
}

void RenderSystem::learnAtlases(const std::string& scene) const {
    if (!cache_.enabled() || !plainSceneName(scene)) return;
    const std::vector<std::string> used = library_.usedAtlases();
    if (used.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(cache_.folder(), ec);
    std::ofstream out(cache_.folder() / (scene + ".scene"), std::ios::trunc);
    for (const std::string& name : used) out << name << "\n";
}

void RenderSystem::afterSceneChange(Engine& engine) {
    if (!renderer_.drawsPixels() || !loaded_) return;
    // What the old scene drew is what to prefetch for it next time.
    learnAtlases(sceneName_);
    sceneName_ = engine.scenes().activeName();
    prefetchedFor_.clear();
    library_.beginScene();
    library_.prefetch(learnedAtlases(sceneName_));
    releaseAfterFrame_ = true;
}

void RenderSystem::touchDrawnAtlases() {
    for (const DrawEntry& e : list_.sorted()) {
        switch (e.kind) {
        case DrawKind::Sprite: library_.touch(list_.sprite(e).sprite); break;
        case DrawKind::Quad: library_.touch(list_.quad(e).sprite); break;
        case DrawKind::Line: library_.touch(list_.line(e).sprite); break;
        default: break;
        }
    }
}

Camera* RenderSystem::activeCamera(Scene& scene) const {
    if (GameObject* main = scene.find("Main Camera"))
        if (auto* cam = main->getComponent<Camera>(); cam && cam->isActiveAndEnabled()) return cam;
    for (Camera* cam : scene.findObjectsOfType<Camera>())
        if (cam->isActiveAndEnabled()) return cam;
    return nullptr;
}

void RenderSystem::stepGlitch(Engine& engine) {
    ScreenGlitch* g = ScreenGlitch::instance();
    const bool on = g && g->isActiveAndEnabled();
    glitch_.setIntensity(on ? g->intensity : 0.0f);
    glitch_.setFlipIntensity(on ? g->flipIntensity : 0.0f);
    glitch_.setColorIntensity(on ? g->colorIntensity : 0.0f);
    glitch_.reseed(glitchSeed(engine.config().seed, engine.clock().frame()));
    glitch_.step();
}

void RenderSystem::noteCamera(Engine& engine, FrameSettings& settings) const {
    settings = FrameSettings{};
    if (layers_.contains("UI")) settings.overlayLayer = layers_.index("UI");
    if (Camera* cam = activeCamera(engine.scene())) {
        settings.camera = cam->ortho();
        settings.clearColor = cam->backgroundColor;
    }
}

void RenderSystem::collect(Engine& engine, DrawList& list, FrameSettings& settings) {
    ensureLoaded(engine);
    list.clear();
    noteCamera(engine, settings);
    Scene& scene = engine.scene();
    stepGlitch(engine);
    settings.glitch = glitch_.current().active() ? &glitch_.current() : nullptr;
    const ViewTransform view = renderer_.view(settings.camera);
    const float ppc = view.pixelsPerCanvasUnit();
    const float worldToCanvas = ppc > 0.0f ? view.pixelsPerWorldUnit() / ppc : 1.0f;

    DrawContext ctx{list, library_, libraryVersion_, layers_, view, worldToCanvas};
    // Bodies between two physics steps are drawn where the frame's time puts
    // them: an offset of the walk only, the transforms stay as simulated.
    DrawPoseSource* poses = DrawPoseSource::find(engine);

    // Hierarchy order, depth first: equal sorting keys then draw in scene order.
    auto visit = [&](auto& self, GameObject& o) -> void {
        if (!o.activeSelf() || o.destroyPending() || o.isDestroyed()) return;
        // An object with its own drawn pose overrides its parent's: its
        // recorded poses are world poses and include the parent's motion.
        const DrawPose* inherited = ctx.pose;
        DrawPose own;
        if (poses && poses->drawPose(o, own)) ctx.pose = &own;
        // The remembered lookup says at once whether anything here draws; most objects draw nothing.
        if (o.getComponent<Drawable>())
            for (const auto& comp : o.components()) {
                Component* c = comp.get();
                if (c->isDestroyed() || !c->enabled()) continue;
                if (auto* d = dynamic_cast<Drawable*>(c)) d->collectDraws(ctx);
            }
        for (const auto& child : o.children()) self(self, *child);
        ctx.pose = inherited;
    };
    for (const auto& root : scene.roots()) visit(visit, *root);

    // Copied: a source may add or remove services while it draws.
    const std::vector<EngineSystem*> services = engine.systems();
    for (EngineSystem* s : services)
        if (auto* source = dynamic_cast<DrawSource*>(s)) source->appendFrame(list, library_, layers_);
}

void RenderSystem::render(Engine& engine) {
    if (skipUndrawn_ && !renderer_.drawsPixels()) {
        // Nothing will be drawn: touches still turn into world points with this frame's camera.
        noteCamera(engine, settings_);
        ++framesRendered_;
        return;
    }
    collect(engine, list_, settings_);
    if (renderer_.drawsPixels()) touchDrawnAtlases();
    stats_ = renderer_.render(list_, settings_);
    ++framesRendered_;
    if (releaseAfterFrame_) {
        // The new scene has drawn once: what it neither drew nor asked for goes.
        releaseAfterFrame_ = false;
        library_.releaseUnused([this](std::uint64_t page) { renderer_.releasePage(page); });
    }
    // Pages made ahead (prefetched for a scene, the rest of an atlas drawn in
    // part) go to the renderer now, so no atlas waits in memory twice.
    if (renderer_.drawsPixels())
        library_.forEachPageWithPixels([this](const TexturePage& page) { renderer_.uploadPage(page); });
}

}  // namespace hl
