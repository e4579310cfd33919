/*
 * Lets a test play a stage on the real engine. The constructor lays out a temporary assets folder,
 * installs the stores, then builds the engine and its systems; a test calls writeStage(), then
 * load(), then frames() or runUntil() to move time in steps of 1/60 s. The installed stores and
 * the SceneController statics are shared by the whole process, so both ends of a fixture's life
 * reset them.
 */
#pragma once
// A small stage: the game's prefabs, animations and art, with scenes written
// by the test; physics, tweens and animation running; a game manager that
// starts play at once; a chicken that is a plain box body.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "EngineComponents.h"
#include "flow/CheckpointComponents.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/motion/TweenSystem.h"
#include "platform/prefs/Preferences.h"
#include "player/PlayerComponents.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace hl::test {

class StageFixture {
public:
    StageFixture() {
        static int counter = 0;
        // The process id and the counter give each fixture a folder of its own.
        root = std::filesystem::temp_directory_path() /
               ("henloop-stagegoal-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        const std::filesystem::path assets = std::filesystem::path(HENLOOP_SOURCE_DIR) / "assets";
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "data");
        for (const char* shared : {"prefabs", "anim", "engine"})
            std::filesystem::create_directory_symlink(assets / shared, root / shared);
        // Maps may only reach files inside the assets folder, links resolved, so these are copied.
        for (const char* own : {"art", "maps"})
            std::filesystem::copy(assets / own, root / own, std::filesystem::copy_options::recursive);
        secure = std::make_unique<SecureStore>(root / "data");
        plain = std::make_unique<PlainStore>(root / "data");
        // Takes plain pointers to stores the fixture owns, so the destructor has to withdraw them
        // before the stores go.
        Preferences::install(secure.get(), plain.get());
        // A save point reached in an earlier test would otherwise move the chicken's start in this
        // one.
        SceneController::resetStatics();

        EngineConfig cfg;
        cfg.assetsDir = root.string();
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        engine->layers().load(engine->assetPath("engine/layers.json"));
        ComponentRegistry& r = engine->registry();
        registerEngineComponents(r);
        r.add<GameManager>("GameManager");
        r.add<PlayerInput>("PlayerInput").executionOrder = -200;
        registerPlayerComponents(r);
        registerCheckpointComponents(r);
        input = std::make_unique<Input>();
        // The engine gets a plain pointer and the fixture keeps the object, which lives until
        // after engine.reset().
        engine->addSystem(input.get());
        physics = std::make_unique<PhysicsSystem>(*engine);
        tweens = std::make_unique<TweenSystem>(*engine);
        animation = std::make_unique<AnimationSystem>(*engine);
    }
    ~StageFixture() {
        // The systems were built on a reference to the engine, so they go first, newest before
        // oldest.
        animation.reset();
        tweens.reset();
        physics.reset();
        engine.reset();
        Preferences::install(nullptr, nullptr);
        SceneController::resetStatics();
        // Removes the links to the shared folders but not what they point to.
        std::filesystem::remove_all(root);
    }

    // A scene of the manager, the chicken, a long floor at y = 0 and the objects given.
    void writeStage(const std::string& name, const std::string& objects, Vec2 playerAt = {0.0f, 0.6f}) {
        // The objects are a bare list without brackets; the comma is added only when there are
        // some, which keeps the JSON valid. The default height of 0.6 puts the bottom of the
        // chicken's box at 0.6 - 0.1 - 0.4 = 0.1, just above the floor.
        std::ofstream(root / "scenes" / (name + ".json")) << R"({"objects": [
          {"name": "GameManager", "components": [{"type": "GameManager", "isDebug": true, "player": {"ref": "player"}}]},
          {"name": "PlayerInput", "components": [{"type": "PlayerInput"}]},
          {"id": "player", "name": "Player", "tag": "Player", "layer": "Player", "position": [)"
                                                         << playerAt.x << ", " << playerAt.y << R"(],
           "components": [{"type": "Rigidbody2D", "gravityScale": 2.5, "freezeRotation": true},
                          {"type": "BoxCollider2D", "size": [0.7, 0.8], "offset": [0, -0.1], "friction": 0},
                          {"type": "PlayerController", "moveSpeed": 5, "jumpSpeed": 560}],
           "children": [{"name": "PlayerAnim", "components": [{"type": "SpriteRenderer", "sprite": "chicken_white/idle_0"},
                                                             {"type": "Animator"}]}]},
          {"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -0.5],
           "components": [{"type": "BoxCollider2D", "size": [200, 1]}]})"
                                                         << (objects.empty() ? "" : ",\n") << objects << "]}";
    }
    // May be called again for a reload: the fixture doesn't reset the SceneController statics
    // between loads, so a save point carries over.
    void load(const std::string& name) { engine->scenes().loadNow(name); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->tick(1.0 / 60.0);
    }
    // Frames until the condition holds (at most `limit`); false if it never did.
    template <class F>
    bool runUntil(F done, int limit = 600) {
        // The condition is tested before each tick, so one that already holds costs no frame. The
        // default limit of 600 is 10 s of play.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine->tick(1.0 / 60.0);
        }
        return done();
    }

    GameObject* find(const std::string& name) const { return engine->scene().find(name, true); }
    // Looked up on each call, so after a reload it gives the chicken of the current scene, or null
    // if there is none.
    PlayerController* player() const {
        GameObject* o = find("Player");
        return o ? o->getComponent<PlayerController>() : nullptr;
    }
    GameManager* manager() const { return GameManager::Instance; }

    std::filesystem::path root;
    std::unique_ptr<SecureStore> secure;
    std::unique_ptr<PlainStore> plain;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Input> input;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<AnimationSystem> animation;
};

}  // namespace hl::test
