/*
 * Builds a complete headless engine around a small stage, with its scenes and save data in a
 * temporary directory. The constructor writes the scenes, installs the stores, registers the
 * component types and starts the systems; a test then calls loadStage and moves time on with steps
 * or tap. The preferences and the scene controller's statics belong to the whole process, so two
 * fixtures alive at once would overwrite each other's. The destructor takes everything down again
 * and deletes the directory.
 */
#pragma once
// An "InGame" stage with the overlay and the pause menu from their prefabs:
// a game manager (debug start) with the chicken's prefab and the touch
// controls, the timer text, the interaction manager with two interactive
// objects, a music and an effect source, the persistent overlay and the quit
// popup. Assets come from the game's folders; scenes are written here.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "EngineComponents.h"
#include "abilities/AbilitiesInstall.h"
#include "flow/ADs.h"
#include "flow/GameManager.h"
#include "flow/InteractionObject.h"
#include "flow/OverlayInstall.h"
#include "flow/SceneController.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/motion/TweenSystem.h"
#include "platform/prefs/Preferences.h"
#include "platform/sound/AudioSystem.h"
#include "platform/ui/UiSystem.h"
#include "player/MobileController.h"
#include "player/PlayerComponents.h"
#include "player/PlayerInput.h"

namespace hl::test {

// An interactive object whose answer the test chooses.
class ScriptedInteraction : public InteractionObject {
public:
    bool accept = true;
    int calls = 0;
    // Runs the base's registration, then adds accept under its own name so a scene can set it.
    // calls is left out and starts at 0.
    static void describe(TypeBuilder<ScriptedInteraction>& t) {
        describeBase(t);
        t.field("accept", &ScriptedInteraction::accept);
    }
    // Counts before answering, so refused interactions are counted too.
    bool OnInteraction() override {
        ++calls;
        return accept;
    }
};

// Each "ref" must match an "id" in the same text. Near stands at x 0.5 and is listed before Nearer
// at 0.2, so the list order differs from the order by distance to the player at 0. The text is a
// raw string: its \n reaches the JSON parser as two characters and becomes a line break there.
inline nlohmann::json overlayStage() {
    using nlohmann::json;
    return json::parse(R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager", "currentStage": 1, "isDebug": true,
                                           "timerDefaultColor": "#FFF8EC", "player": {"ref": "player"}}]},
  {"name": "ADs", "id": "ads", "components": [{"type": "ADs"}]},
  {"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -1],
   "components": [{"type": "BoxCollider2D", "size": [400, 1]}]},
  {"prefab": "Player", "id": "player", "position": [0, 0.02], "components": [{"type": "PlayerController", "ads": {"ref": "ads"}}]},
  {"prefab": "MobileControls", "id": "mobileControls"},
  {"name": "Music", "components": [{"type": "AudioSource", "outputGroup": "BGM", "playOnAwake": false}]},
  {"name": "Effects", "components": [{"type": "AudioSource", "outputGroup": "SFX", "playOnAwake": false}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "TimerText", "components": [{"type": "RectTransform"}, {"type": "UiText", "text": "TIME\n000"},
                                         {"type": "GameUI", "uiType": 0}]}]},
  {"name": "Near", "id": "near", "position": [0.5, 0], "components": [{"type": "ScriptedInteraction"}]},
  {"name": "Nearer", "id": "nearer", "position": [0.2, 0], "components": [{"type": "ScriptedInteraction"}]},
  {"name": "InteractionManager", "id": "im", "components": [
    {"type": "AudioSource", "playOnAwake": false},
    {"type": "InteractionManager", "objects": [{"ref": "near"}, {"ref": "nearer"}], "player": {"ref": "player"},
     "audioSource": {"ref": "im"}, "Audio_deniedAbility": "denied_ability"}]},
  {"prefab": "PauseMenu", "id": "pauseMenu"},
  {"prefab": "DontDestroyUI", "id": "dontDestroyUI"},
  {"prefab": "ShutDownPopup", "id": "shutDownPopup"}
]})");
}

class OverlayFixture {
public:
    OverlayFixture() {
        // The process id keeps parallel test runs apart and the counter keeps fixtures within one
        // run apart: the second fixture of process 4711 gets a name ending in 4711-1.
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("henloop-overlay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::path assets = std::filesystem::path(HENLOOP_SOURCE_DIR) / "assets";
        std::filesystem::create_directories(root / "assets" / "scenes");
        std::filesystem::create_directories(root / "data");
        // These folders are links to the source tree, while scenes is a real directory, so
        // writeScene never writes into the game's own assets.
        for (const char* dir : {"prefabs", "anim", "engine", "art"})
            std::filesystem::create_directory_symlink(assets / dir, root / "assets" / dir);
        writeScene("InGame", overlayStage());
        writeScene("Elsewhere", nlohmann::json::parse(R"({"objects": [{"prefab": "ShutDownPopup"}]})"));
        writeScene("Loading", nlohmann::json::parse(R"({"objects": [{"prefab": "ShutDownPopup"}]})"));
        secure = std::make_unique<SecureStore>(root / "data");
        plain = std::make_unique<PlainStore>(root / "data");
        // The preferences receive raw pointers; the fixture keeps ownership and has to withdraw
        // them before the stores are destroyed.
        Preferences::install(secure.get(), plain.get());
        // Statics carry over from one test to the next in the same process, so they are reset
        // before this stage's target is set.
        SceneController::resetStatics();
        SceneController::targetMapId = 1;

        EngineConfig cfg;
        cfg.assetsDir = (root / "assets").string();
        cfg.dataDir = (root / "data").string();
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        ComponentRegistry& r = engine->registry();
        registerEngineComponents(r);
        r.add<PlayerInput>("PlayerInput").executionOrder = -200;
        r.add<MobileController>("MobileController");
        r.add<GameManager>("GameManager").executionOrder = -100;
        r.add<ADs>("ADs");
        registerPlayerComponents(r);
        registerAbilityComponents(r);
        registerOverlayComponents(r);
        // The name has to equal the "type" used in overlayStage, and the registration has to come
        // before the scene is loaded.
        r.add<ScriptedInteraction>("ScriptedInteraction");

        input = std::make_unique<Input>();
        // Input and UiSystem are added by hand because their constructors take no engine. The
        // destructor must remove these two by hand as well.
        engine->addSystem(input.get());
        audio = std::make_unique<AudioSystem>(*engine);
        physics = std::make_unique<PhysicsSystem>(*engine);
        tweens = std::make_unique<TweenSystem>(*engine);
        animation = std::make_unique<AnimationSystem>(*engine);
        ui = std::make_unique<UiSystem>();
        engine->addSystem(ui.get());
    }
    ~OverlayFixture() {
        // Scene objects go first, while the systems they may use still exist. The systems follow
        // in reverse order of construction, then the engine, and only then are the stores
        // withdrawn.
        engine->clearScenes();
        engine->removeSystem(ui.get());
        ui.reset();
        animation.reset();
        tweens.reset();
        physics.reset();
        audio.reset();
        engine->removeSystem(input.get());
        input.reset();
        engine.reset();
        Preferences::install(nullptr, nullptr);
        SceneController::resetStatics();
        // remove_all deletes the links themselves and does not follow them, so the game's assets
        // stay.
        std::filesystem::remove_all(root);
    }

    void writeScene(const std::string& name, const nlohmann::json& scene) {
        std::ofstream(root / "assets" / "scenes" / (name + ".json")) << scene.dump(1);
    }
    // Loads the stage and lets play begin with time running.
    void loadStage() {
        engine->scenes().loadNow("InGame");
        // Twenty frames of 0.02 make 0.4 seconds for the start of the stage. The scale is forced
        // to 1 only afterwards, so it replaces whatever the start left, and one more frame runs
        // with it.
        steps(20);
        engine->clock().setTimeScale(1.0f);
        steps(1);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine->tick(0.02);
    }
    // One press of a key: down for a frame, then up.
    void tap(Key key) {
        input->setKey(key, true);
        // The press needs a frame of its own: set down and up without a tick between, the key
        // would already be up when the engine next looks. A tap therefore costs two frames.
        steps(1);
        input->setKey(key, false);
        steps(1);
    }
    // The true includes inactive objects, so tests can inspect controls on pages that are closed.
    GameObject* find(const std::string& name) { return engine->scene().find(name, true); }
    template <class T>
    T* component(const std::string& name) {
        GameObject* o = find(name);
        return o ? o->getComponent<T>() : nullptr;
    }
    float timeScale() const { return static_cast<float>(engine->clock().timeScale()); }

    std::filesystem::path root;
    // The stores are declared before the engine, so even by member order they would be destroyed
    // after it.
    std::unique_ptr<SecureStore> secure;
    std::unique_ptr<PlainStore> plain;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Input> input;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<AnimationSystem> animation;
    std::unique_ptr<UiSystem> ui;
};

}  // namespace hl::test
