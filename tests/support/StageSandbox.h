#pragma once
// A headless engine for game tests: a temporary assets folder that borrows the
// game's prefabs, animations, art and engine settings (scenes are the test's
// own), the secure and plain stores in a temporary data folder, the scene
// statics reset, every engine component registered, and physics, tweens and
// animation running. Fixtures add the game's components and write their scenes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "EngineComponents.h"
#include "flow/SceneController.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/core/Engine.h"
#include "platform/motion/TweenSystem.h"
#include "platform/prefs/Preferences.h"

namespace hl::test {

class StageSandbox {
public:
    explicit StageSandbox(const std::string& name) {
        namespace fs = std::filesystem;
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("henloop-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        const fs::path assets = fs::path(HENLOOP_SOURCE_DIR) / "assets";
        // A folder of this name left by an earlier, killed test process with the same pid is stale.
        fs::remove_all(root);
        fs::create_directories(root / "assets" / "scenes");
        fs::create_directories(root / "data");
        for (const char* dir : {"prefabs", "anim", "engine", "art"})
            fs::create_directory_symlink(assets / dir, root / "assets" / dir);

        secure = std::make_unique<SecureStore>(root / "data");
        plain = std::make_unique<PlainStore>(root / "data");
        Preferences::install(secure.get(), plain.get());
        SceneController::resetStatics();

        EngineConfig cfg;
        cfg.assetsDir = (root / "assets").string();
        cfg.dataDir = (root / "data").string();
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        registerEngineComponents(engine->registry());
        physics = std::make_unique<PhysicsSystem>(*engine);
        tweens = std::make_unique<TweenSystem>(*engine);
        animation = std::make_unique<AnimationSystem>(*engine);
    }
    ~StageSandbox() {
        engine->clearScenes();
        animation.reset();
        tweens.reset();
        physics.reset();
        engine.reset();
        Preferences::install(nullptr, nullptr);
        SceneController::resetStatics();
        std::filesystem::remove_all(root);
    }
    StageSandbox(const StageSandbox&) = delete;
    StageSandbox& operator=(const StageSandbox&) = delete;

    // A file under the temporary assets folder, e.g. "scenes/InGame.json".
    void write(const std::string& relative, const std::string& text) { std::ofstream(root / "assets" / relative) << text; }
    // One tick of exactly one physics step each (at time scale 1).
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine->tick(0.02);
    }
    void seconds(double s) { steps(static_cast<int>(s / 0.02 + 0.5)); }

    std::filesystem::path root;
    std::unique_ptr<SecureStore> secure;
    std::unique_ptr<PlainStore> plain;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<AnimationSystem> animation;
};

}  // namespace hl::test
