#pragma once
// An engine with the view, physics and level components, over either the
// real assets or a small temporary assets folder a test writes into.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/body/PhysicsSystem.h"
#include "platform/body/RegisterBodyComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/level/LevelComponents.h"
#include "platform/level/MapInstance.h"
#include "platform/view/ViewComponents.h"

namespace hl::test {

inline std::string realAssets() { return std::string(HENLOOP_SOURCE_DIR) + "/assets"; }

// Points at other placed objects, for the reference tests.
class TestLink : public Component {
public:
    Ref<GameObject> target;
    Ref<TestLink> partner;
    std::vector<Ref<GameObject>> stops;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    Vec2 offset{};
    Color tint;
    static void describe(TypeBuilder<TestLink>& t) {
        t.field("target", &TestLink::target)
            .field("partner", &TestLink::partner)
            .field("stops", &TestLink::stops)
            .field("count", &TestLink::count)
            .field("speed", &TestLink::speed)
            .field("label", &TestLink::label)
            .field("offset", &TestLink::offset)
            .field("tint", &TestLink::tint);
    }
};

class LevelEngine {
public:
    // Empty `assets`: a fresh temporary folder (see write()).
    explicit LevelEngine(std::string assets = "") {
        if (assets.empty()) {
            static int counter = 0;
            temp = std::filesystem::temp_directory_path() /
                   ("henloop-level-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
            for (const char* d : {"maps/tilesets", "maps/templates", "prefabs", "scenes", "art/pics", "engine"})
                std::filesystem::create_directories(temp / d);
            // The game's physics layers, read when the engine starts.
            std::filesystem::copy_file(realAssets() + "/engine/layers.json", temp / "engine/layers.json");
            assets = temp.string();
        }
        dir = assets;
        EngineConfig cfg;
        cfg.assetsDir = assets;
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        registerViewComponents(engine->registry());
        registerBodyComponents(engine->registry());
        registerLevelComponents(engine->registry());
        engine->registry().add<TestLink>("TestLink");
        physics = std::make_unique<PhysicsSystem>(*engine);
    }
    ~LevelEngine() {
        physics.reset();
        engine.reset();
        if (!temp.empty()) std::filesystem::remove_all(temp);
    }
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((std::filesystem::path(dir) / relative).parent_path());
        std::ofstream(std::filesystem::path(dir) / relative) << text;
    }
    // A scene object with a MapInstance of `map`, woken at once.
    MapInstance* place(const std::string& map, Vec2 at = {}) {
        GameObject* o = engine->scene().createObject("Map");
        o->setPosition(at);
        o->setActive(false);  // so the map is set before it wakes
        auto* m = o->addComponent<MapInstance>();
        m->map = map;
        o->setActive(true);
        return m;
    }
    void frame() { engine->tick(1.0 / 60.0); }

    std::filesystem::path temp;
    std::string dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsSystem> physics;
};

}  // namespace hl::test
