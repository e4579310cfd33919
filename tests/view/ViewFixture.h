#pragma once
// An engine over the real assets folder with the view components registered
// and a render system drawing into the renderer a test picks.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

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
            // Test cases run as parallel processes: a link already in place stays, so
            // no process pulls the art away from one that is drawing with it.
            std::error_code ec;
            if (fs::is_symlink(root / shared, ec) && fs::read_symlink(root / shared, ec) == real / shared) continue;
            fs::remove(root / shared, ec);
            fs::create_directory_symlink(real / shared, root / shared, ec);
        }
        // Copied aside and renamed into place, so a reader never sees half a file.
        const fs::path scene = root / "scenes/FarmPostcard.json";
        const fs::path aside = root / ("scenes/FarmPostcard.json." + std::to_string(::getpid()));
        fs::copy_file(fs::path(HENLOOP_SOURCE_DIR) / "tests/view/data/FarmPostcard.json", aside,
                      fs::copy_options::overwrite_existing);
        fs::rename(aside, scene);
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
