/*
 * Gives a flow test a small running game of its own, built from JSON scenes that the test writes
 * to disk. A test seeds the stores or the scene statics, writes a scene, loads it by name and then
 * advances it in fixed ticks, so results depend on frame counts and not on the wall clock. The
 * stores are reached through the global Preferences and SceneController keeps static state, so two
 * fixtures must not be alive at once. The scene builder at the end supplies a stage layout that
 * tests patch before writing it.
 */
#pragma once
// An engine with the flow components, a temporary asset folder (scenes written
// by the test) and temporary progress stores; the scene statics start fresh.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/ChapterInfo.h"
#include "flow/CheckpointComponents.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/camera/CameraComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenSystem.h"
#include "platform/prefs/Preferences.h"
#include "platform/sound/SoundComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/view/ViewComponents.h"
#include "player/PlayerComponents.h"

namespace hl::test {

class FlowFixture {
public:
    FlowFixture() {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter separates
        // fixtures within one process, for example "-1234-0" and then "-1234-1".
        root = std::filesystem::temp_directory_path() /
               ("henloop-flow-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "assets" / "scenes");
        std::filesystem::create_directories(root / "assets" / "data");
        std::filesystem::create_directories(root / "data");
        secure = std::make_unique<SecureStore>(root / "data");
        plain = std::make_unique<PlainStore>(root / "data");
        // Preferences receives raw pointers while the fixture keeps ownership, so they have to be
        // taken out again before the stores are freed.
        Preferences::install(secure.get(), plain.get());
        // Statics outlive a test: a targetMapId of 5 left by one would otherwise pick the next
        // one's stage. A test that sets them must do so after building the fixture.
        SceneController::resetStatics();

        EngineConfig cfg;
        cfg.assetsDir = (root / "assets").string();
        engine = std::make_unique<Engine>(cfg);
        tweens = std::make_unique<TweenSystem>(*engine);
        ComponentRegistry& r = engine->registry();
        registerUiComponents(r);
        registerSoundComponents(r);
        registerViewComponents(r);
        registerCameraComponents(r);
        registerCheckpointComponents(r);
        registerPlayerComponents(r);
        r.add<SceneController>("SceneController");
        r.add<ChapterInfo>("ChapterInfo");
        r.add<GameManager>("GameManager");
        r.setExecutionOrder({{"GameManager", -100}});
    }
    // The order matters: the tween system was built on the engine and goes first, the engine shuts
    // down while the stores are still installed, and the folder is removed last.
    ~FlowFixture() {
        tweens.reset();
        engine.reset();
        Preferences::install(nullptr, nullptr);
        std::filesystem::remove_all(root);
    }

    void writeScene(const std::string& name, const nlohmann::json& scene) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a load reads it.
        std::ofstream(root / "assets" / "scenes" / (name + ".json")) << scene.dump(1);
    }
    void load(const std::string& name) { engine->scenes().loadNow(name); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->tick(1.0 / 60.0);
    }
    // Warnings written since `since` (a Log index).
    static int warningsSince(std::uint64_t since, const std::string& containing) {
        int n = 0;
        for (const auto& line : Log::since(since))
            if (line.level == LogLevel::Warning && line.text.find(containing) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path root;
    std::unique_ptr<SecureStore> secure;
    std::unique_ptr<PlainStore> plain;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<TweenSystem> tweens;
};

// A small "InGame": chapters [0] and [4, 5, 6], each stage an empty root with a
// follow camera; the game manager starts in debug mode unless told otherwise.
inline nlohmann::json stageScene(int currentStage, nlohmann::json managerExtra = nlohmann::json::object()) {
    using nlohmann::json;
    json objects = json::array();
    json chapters = json::array();
    for (auto [chapter, ids] : {std::pair{0, std::vector<int>{0}}, std::pair{1, std::vector<int>{4, 5, 6}}}) {
        json infos = json::array();
        for (int id : ids) {
            std::string s = std::to_string(id);
            // Roots start inactive, so one found active later was switched on by the manager.
            objects.push_back({{"id", "stage" + s}, {"name", "Stage" + s}, {"active", false},
                               {"children", json::array({{{"id", "cam" + s}, {"name", "VirtualCamera"},
                                                          {"components", json::array({{{"type", "FollowCamera"}}})}}})}});
            // The timer encodes the stage: stage 5 gets 105, so a test can tell from the timer
            // alone which entry was used.
            infos.push_back({{"stageName", "S" + s}, {"stageId", id}, {"stageTimer", 100 + id},
                             {"stage", {{"ref", "stage" + s}}}, {"virtualCamera", {{"ref", "cam" + s}}}});
        }
        objects.push_back({{"id", "chapter" + std::to_string(chapter)}, {"name", "Chapter" + std::to_string(chapter)},
                           {"components", json::array({{{"type", "ChapterInfo"}, {"stageInfos", infos}}})}});
        chapters.push_back({{"ref", "chapter" + std::to_string(chapter)}});
    }
    json manager = {{"type", "GameManager"}, {"currentStage", currentStage}, {"isDebug", true}, {"chapters", chapters}};
    // Extra keys replace the defaults above, so {"isDebug", false} turns the debug start off; keys
    // not named keep their values.
    manager.update(managerExtra);
    objects.push_back({{"name", "GameManager"}, {"components", json::array({manager})}});
    return {{"objects", objects}};
}

}  // namespace hl::test
