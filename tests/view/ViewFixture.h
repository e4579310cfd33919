#pragma once
// An engine over the real assets folder with the view components registered
// and a render system drawing into the renderer a test picks.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/view/RenderSystem.h"
#include "platform/view/ViewComponents.h"

namespace hl::test {

inline std::string screenshotPath(const std::string& name) {
    const auto dir = std::filesystem::path(HENLOOP_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// The real art and engine settings with one extra scene, "FarmPostcard": the
// farm, a chicken, the logo and one caption, a fixed picture for drawing tests
// that does not change when the game's own screens do.
inline std::string postcardAssets() {
    namespace fs = std::filesystem;
    static const std::string dir = [] {
        const fs::path real = fs::path(HENLOOP_SOURCE_DIR) / "assets";
        const fs::path root = fs::path(HENLOOP_BINARY_DIR) / "view-postcard-assets";
        fs::create_directories(root / "scenes");
        for (const char* shared : {"art", "engine"}) {
            std::error_code ec;
            fs::remove(root / shared, ec);
            fs::create_directory_symlink(real / shared, root / shared);
        }
        fs::copy_file(fs::path(HENLOOP_SOURCE_DIR) / "tests/view/data/FarmPostcard.json",
                      root / "scenes/FarmPostcard.json", fs::copy_options::overwrite_existing);
        return root.string();
    }();
    return dir;
}

class ViewEngine {
public:
    explicit ViewEngine(std::unique_ptr<Renderer> r, std::uint64_t seed = 1,
                        std::string assets = std::string(HENLOOP_SOURCE_DIR) + "/assets")
        : renderer(std::move(r)) {
        EngineConfig cfg;
        cfg.assetsDir = std::move(assets);
        cfg.seed = seed;
        engine = std::make_unique<Engine>(cfg);
        registerViewComponents(engine->registry());
        view = std::make_unique<RenderSystem>(*renderer);
        engine->addSystem(view.get());
    }
    ~ViewEngine() {
        engine->removeSystem(view.get());
        engine.reset();
        view.reset();
    }

    Scene& scene() { return engine->scene(); }
    void frame() { engine->tick(1.0 / 60.0); }
    GameObject* object(const std::string& name, Vec2 position = {}) {
        GameObject* o = scene().createObject(name);
        o->setPosition(position);
        return o;
    }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderSystem> view;
};

}  // namespace hl::test
