/*
 * Builds a headless engine on its own temporary folder, so a test can place colliders, ask for
 * paths and step frames by hand. The constructor writes the layer table and an empty scene,
 * creates the engine, registers the component types and then starts physics and the path finder on
 * it. A test adds shapes, builds a grid through paths, lets a Seeker ask, and calls frames() so
 * that answers arrive in the Seeker's list.
 */
#pragma once
// A small engine with physics, the path finder and a temporary asset folder
// whose layer table has "Ground" (layer 1).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/body/BoxCollider2D.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/body/RegisterBodyComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/PathFinderSystem.h"
#include "platform/navigation/RegisterNavigationComponents.h"

namespace hl::test {

constexpr int kDefault = 0;
constexpr int kGround = 1;

// Keeps every answer it gets, with the frame it came in.
class Seeker : public Component {
public:
    struct Answer {
        std::int64_t frame = 0;
        PathResult result;
        // Frame, id, outcome and waypoints must all match, so two whole runs can be compared by
        // comparing their answer lists.
        bool operator==(const Answer& o) const {
            return frame == o.frame && result.requestId == o.result.requestId && result.failed == o.result.failed &&
                   result.failure == o.result.failure && result.waypoints == o.result.waypoints;
        }
    };
    std::vector<Answer> answers;

    // The callback captures this, so the seeker passes itself as the owner: a request must not be
    // answered once its owner is destroyed.
    void ask(Vec2 start, Vec2 end) {
        PathFinderSystem::instance()->request(*this, start, end, [this](const PathResult& r) {
            answers.push_back({engine().clock().frame(), r});
        });
    }
};

class NavigationFixture {
public:
    NavigationFixture() {
        static int counter = 0;
        // The process id separates test programs running at once, the counter separates fixtures
        // within one program.
        root = std::filesystem::temp_directory_path() /
               ("henloop-navigation-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "engine");
        // The position in the list is the layer number, so Ground must stay second to match
        // kGround.
        write("engine/layers.json", R"({"layers": ["Default", "Ground", "Enemy"]})");
        write("scenes/Next.json", R"({"objects": []})");
        EngineConfig cfg;
        cfg.assetsDir = root.string();
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        registerBodyComponents(engine->registry());
        registerNavigationComponents(engine->registry());
        engine->registry().add<Seeker>("Seeker");
        physics = std::make_unique<PhysicsSystem>(*engine);
        paths = std::make_unique<PathFinderSystem>(*engine);
    }
    // Both systems were built on the engine, so they go before it, and the folder goes last.
    ~NavigationFixture() {
        paths.reset();
        physics.reset();
        engine.reset();
        std::filesystem::remove_all(root);
    }

    void write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->tick(1.0 / 60.0);
    }

    GameObject* object(const std::string& name, Vec2 position, int layer = kDefault) {
        GameObject* o = engine->scene().createObject(name);
        o->setPosition(position);
        o->setLayer(layer);
        return o;
    }
    BoxCollider2D* box(const std::string& name, Vec2 position, Vec2 size, int layer = kGround, bool trigger = false) {
        auto* b = object(name, position, layer)->addComponent<BoxCollider2D>();
        b->size = size;
        b->isTrigger = trigger;
        b->refresh();  // into the world now, not at the next step
        return b;
    }
    Seeker* seeker(const std::string& name = "seeker") { return object(name, {})->addComponent<Seeker>(); }

    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<PathFinderSystem> paths;
};

}  // namespace hl::test
