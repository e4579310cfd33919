#pragma once
// An engine with the effect and view components, a render system over a
// renderer the test picks, and an assets folder of its own: the game's
// sorting layers plus whatever prefabs a test writes. `withArt` adds the
// game's atlases (sizes only under the headless renderer) for textured cases.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/fx/FxComponents.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/view/RenderSystem.h"
#include "platform/view/ViewComponents.h"

namespace hl::test {

class FxEngine {
public:
    explicit FxEngine(std::unique_ptr<Renderer> r = nullptr, std::uint64_t seed = 1, bool withArt = false)
        : renderer(r ? std::move(r) : std::make_unique<NullRenderer>(PixelSize{1280, 720})) {
        namespace fs = std::filesystem;
        static int counter = 0;
        root = fs::temp_directory_path() / ("henloop-fx-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root / "engine");
        fs::create_directories(root / "prefabs");
        const fs::path source = fs::path(HENLOOP_SOURCE_DIR) / "assets";
        fs::copy_file(source / "engine" / "sorting_layers.json", root / "engine" / "sorting_layers.json");
        if (withArt) fs::create_directory_symlink(source / "art", root / "art");
        else fs::create_directories(root / "art");
        EngineConfig cfg;
        cfg.assetsDir = root.string();
        cfg.seed = seed;
        engine = std::make_unique<Engine>(cfg);
        registerViewComponents(engine->registry());
        registerFxComponents(engine->registry());
        view = std::make_unique<RenderSystem>(*renderer);
        engine->addSystem(view.get());
    }
    ~FxEngine() {
        engine->removeSystem(view.get());
        engine.reset();
        view.reset();
        std::filesystem::remove_all(root);
    }

    Scene& scene() { return engine->scene(); }
    void frame(double dt = 1.0 / 60.0) { engine->tick(dt); }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    GameObject* object(const std::string& name, Vec2 position = {}) {
        GameObject* o = scene().createObject(name);
        o->setPosition(position);
        return o;
    }
    void write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }

    std::filesystem::path root;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderSystem> view;
};

}  // namespace hl::test
