/*
 * Builds a private assets folder and a seeded engine for one test, and takes both down again
 * afterwards. The constructor clears static state left by an earlier test, creates the engine,
 * attaches the systems to it and registers the component types, so that scenes loaded later can
 * name them. A test then loads objects with scene() or stage(), moves time with frames() or
 * seconds(), and reads what happened from the audio events and log lines since a mark. The
 * destructor undoes the setup in a fixed order, because the systems refer to the engine.
 */
#pragma once
// A headless engine over the game's real prefabs, art, animations and sound
// table (linked into a temporary assets folder whose scenes the test writes),
// with sound, tweens, animation and UI running and the service components registered.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "flow/ObjectManager.h"
#include "flow/ParticleManager.h"
#include "flow/PoolManager.h"
#include "flow/ServicesInstall.h"
#include "flow/SoundDatas.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenSystem.h"
#include "platform/prefs/Preferences.h"
#include "platform/sound/AudioSystem.h"
#include "platform/sound/SoundComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/body/RegisterBodyComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/ViewComponents.h"

namespace hl::test {

class ServicesFixture {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    ServicesFixture() {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for fixtures made one after another in one process.
        root = std::filesystem::temp_directory_path() /
               ("henloop-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "data");
        const std::filesystem::path assets = std::filesystem::path(HENLOOP_SOURCE_DIR) / "assets";
        for (const char* folder : {"prefabs", "art", "anim", "engine", "audio"})
            std::filesystem::create_directory_symlink(assets / folder, root / folder);
        // Copied into a real folder, not linked, so a test can write another table beside it
        // without touching the source assets.
        std::filesystem::copy_file(assets / "data" / "SoundDatas.json", root / "data" / "SoundDatas.json");

        PoolManager::ResetPool();
        SoundDatas::forgetLoaded();
        // An engine shut down by an earlier test frees its objects without their destroy hooks.
        ObjectManager::Instance = nullptr;
        ParticleManager::Instance = nullptr;
        secure = std::make_unique<SecureStore>(root / "save");
        plain = std::make_unique<PlainStore>(root / "save");
        // Only raw pointers are handed over: the stores stay owned here, so the destructor
        // installs null before it frees them.
        Preferences::install(secure.get(), plain.get());

        EngineConfig cfg;
        cfg.assetsDir = root.string();
        cfg.headless = true;
        cfg.seed = 7;
        engine = std::make_unique<Engine>(cfg);
        AudioSystemOptions audioOptions;
        audioOptions.extraClipFolders = {std::string(HENLOOP_BINARY_DIR) + "/assets/audio"};
        audio = std::make_unique<AudioSystem>(*engine, audioOptions);
        tweens = std::make_unique<TweenSystem>(*engine);
        animation = std::make_unique<AnimationSystem>(*engine);
        ui = std::make_unique<UiSystem>();
        engine->addSystem(ui.get());

        // The effects carry colliders too (the bat's bite hurts).
        registerBodyComponents(engine->registry());
        physics = std::make_unique<PhysicsSystem>(*engine);
        registerSoundComponents(engine->registry());
        registerUiComponents(engine->registry());
        registerViewComponents(engine->registry());
        AnimationSystem::registerComponents(engine->registry());
        registerServiceComponents(engine->registry());
        // Taken last, so logLines() leaves out whatever the setup itself logged.
        logFrom = Log::nextIndex();
    }

    ~ServicesFixture() {
        // Scene objects go first, while the systems they may use still exist; then the systems,
        // and the engine they were built on last.
        engine->clearScenes();
        engine->removeSystem(ui.get());
        ui.reset();
        animation.reset();
        tweens.reset();
        audio.reset();
        physics.reset();
        engine.reset();
        PoolManager::ResetPool();
        Preferences::install(nullptr, nullptr);
        secure.reset();
        plain.reset();
        // Removes the links themselves and does not follow them, so the real assets stay.
        std::filesystem::remove_all(root);
    }

    // Writes scenes/<name>.json from a list of objects and loads it now.
    void scene(const std::string& objectsJson, const std::string& name = "Test") {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before loadNow reads it. An empty objectsJson gives an empty object list.
        std::ofstream(root / "scenes" / (name + ".json")) << R"({"objects": [)" + objectsJson + "]}";
        engine->scenes().loadNow(name);
    }
    // A stage with the two managers and a camera at the origin.
    void stage(const std::string& extra = "") {
        // The comma is added only when there is something after it, since a trailing one would be
        // invalid JSON.
        scene(R"({"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
                 {"prefab": "ObjectManager"}, {"prefab": "ParticleManager"})" +
              (extra.empty() ? "" : ", " + extra));
        frames(1);  // start hooks: the pools are made
    }

    // seconds() rounds to the nearest whole frame before calling this: 0.51 s is 30.6 frames, so
    // 31 ticks.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->tick(kFrame);
    }
    // Frames until `seconds` of game time have passed.
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    GameObject* find(const std::string& name) { return engine->scene().find(name, true); }

    std::vector<AudioEvent> audioEventsSince(std::uint64_t from) const { return audio->events().since(from); }
    std::uint64_t audioMark() const { return audio->events().nextSequence(); }

    // The level is a minimum: asking for warnings returns errors as well, which matters when a
    // test counts lines.
    std::vector<std::string> logLines(LogLevel atLeast) const {
        std::vector<std::string> out;
        for (const auto& l : Log::since(logFrom))
            if (l.level >= atLeast) out.push_back(l.text);
        return out;
    }
    void markLog() { logFrom = Log::nextIndex(); }

    std::filesystem::path root;
    std::unique_ptr<SecureStore> secure;
    std::unique_ptr<PlainStore> plain;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<AnimationSystem> animation;
    std::unique_ptr<UiSystem> ui;
    std::uint64_t logFrom = 0;
};

}  // namespace hl::test
