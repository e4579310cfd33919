// The temple door on its own: a body tagged "Player" runs into it through the
// physics engine; the way to the ending, and a second entry that does nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "frontend/Ending_TempleDoor.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/body/RegisterBodyComponents.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/motion/TweenSystem.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/PlainStore.h"
#include "platform/prefs/SecureStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiComponents.h"

namespace hl {
namespace {

// Each test gets a temporary assets folder with a small Temple scene, its own preference stores
// and a headless engine with physics and tweens. Tests set bodies moving with glide(), advance
// time with run() and then read the door, the stores and the active scene.
class DoorFixture : public ::testing::Test {
protected:
    DoorFixture() {
        // The process id separates test processes running at the same time, and the counter
        // separates the fixtures built within one process.
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("henloop-templedoor-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        const std::filesystem::path assets = std::filesystem::path(HENLOOP_SOURCE_DIR) / "assets";
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "data");
        for (const char* shared : {"prefabs", "engine"})
            std::filesystem::create_directory_symlink(assets / shared, root / shared);
        // The real door prefab, and a chicken that is a plain box body gliding right into it.
        std::ofstream(root / "scenes" / "Temple.json") << R"({"objects": [
          {"prefab": "TempleDoor", "position": [4, 0],
           "components": [{"type": "Ending_TempleDoor", "mobileControllerGroup": {"ref": "controls"}}]},
          {"id": "controls", "name": "Controls", "components": [{"type": "CanvasGroup"}]},
          {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0.5],
           "components": [{"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": true},
                          {"type": "BoxCollider2D", "size": [0.7, 0.8]}]},
          {"name": "Stray", "tag": "Object", "position": [8, 2.5],
           "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                          {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})";
        // An empty scene is enough as the destination, since the tests only look at the name of
        // the active scene.
        std::ofstream(root / "scenes" / "TextCutScenes.json") << R"({"objects": []})";
        secure = std::make_unique<SecureStore>(root / "data");
        plain = std::make_unique<PlainStore>(root / "data");
        // Preferences is given raw pointers while the fixture keeps ownership, so the destructor
        // has to uninstall them before the stores go.
        Preferences::install(secure.get(), plain.get());
        // The save point flag is static and would otherwise carry over from one test to the next,
        // hence the reset both here and in the destructor.
        SceneController::resetStatics();

        EngineConfig cfg;
        cfg.assetsDir = root.string();
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        engine->layers().load(engine->assetPath("engine/layers.json"));
        registerBodyComponents(engine->registry());
        registerUiComponents(engine->registry());
        engine->registry().add<Ending_TempleDoor>("Ending_TempleDoor");
        physics = std::make_unique<PhysicsSystem>(*engine);
        tweens = std::make_unique<TweenSystem>(*engine);
        // Loaded last, because the scene file names layers and component types that must be
        // registered by then, and its bodies are meant for the physics system built above.
        engine->scenes().loadNow("Temple");
    }
    ~DoorFixture() override {
        // Physics and tweens were built on a reference to the engine, so they go first. The engine
        // goes while the preferences are still installed, and the folder is deleted at the end.
        tweens.reset();
        physics.reset();
        engine.reset();
        Preferences::install(nullptr, nullptr);
        SceneController::resetStatics();
        // remove_all deletes the symbolic links themselves and does not follow them, so the shared
        // asset folders stay intact.
        std::filesystem::remove_all(root);
    }
    // The named object must exist in the scene and carry a Rigidbody2D. Both bodies have
    // gravityScale 0, so they travel level instead of dropping.
    void glide(const char* name, Vec2 velocity) {
        engine->scene().find(name)->getComponent<Rigidbody2D>()->setVelocity(velocity);
    }
    void run(double seconds) {
        // The cast drops any part frame: 1.2 s gives 72 ticks and 1.5 s gives 90.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine->tick(1.0 / 60.0);
    }
    // Searched for on each call rather than stored, since a scene change can take the door away.
    Ending_TempleDoor* door() { return engine->scene().findObjectOfType<Ending_TempleDoor>(); }

    std::filesystem::path root;
    std::unique_ptr<SecureStore> secure;
    std::unique_ptr<PlainStore> plain;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<TweenSystem> tweens;
};

TEST_F(DoorFixture, TheChickenWalkingInStoresTheEndingClearsTheSavePointAndLeadsToTheEndingStory) {
    // Set beforehand so that the later check for false shows the door cleared it.
    SceneController::isSavePointChecked = true;
    glide("Stray", {-4, 0});  // something else through the door first: nothing happens
    // At 4 units a second for 1.2 s the stray covers 4.8 units, from x = 8 to about 3.2, past the
    // door placed at x = 4. It moves 2 units higher than the player, so the two boxes do not meet.
    run(1.2);
    ASSERT_NE(door(), nullptr);
    EXPECT_FALSE(door()->isTrigger);
    EXPECT_FALSE(secure->getBool(SaveKeys::ending, false));

    // The on-screen controls outlive the stage here, so they can be read after it.
    GameObject* controlsObject = engine->scene().find("Controls");
    engine->dontDestroyOnLoad(controlsObject);
    CanvasGroup* controls = controlsObject->getComponent<CanvasGroup>();
    // Confirms the controls start out usable; without this the final checks could pass with the
    // door having done nothing.
    ASSERT_TRUE(controls->interactable);
    glide("Player", {4, 0});
    // The player starts at x = 0 and could cover 4.8 units, enough to reach the door at x = 4 and
    // leave time for the scene change.
    run(1.2);
    ASSERT_EQ(engine->scenes().activeName(), "TextCutScenes")
        << "chicken at " << engine->scene().find("Player")->position().x << ", door entered " << door()->isTrigger;
    EXPECT_TRUE(secure->getBool(SaveKeys::ending, false));
    EXPECT_FALSE(SceneController::isSavePointChecked);
    EXPECT_FALSE(controls->interactable) << "nothing on screen can be pressed on the way out";
    EXPECT_FALSE(controls->blocksRaycasts);
}

TEST_F(DoorFixture, ASecondColliderThroughTheEnteredDoorDoesNothing) {
    // Marked entered already (as after the first chicken collider): the ending is not started twice.
    door()->isTrigger = true;
    SceneController::isSavePointChecked = true;
    glide("Player", {4, 0});
    // Longer than the 1.2 s that suffices in the test above: the player could cover 6 units, so an
    // ending started by this entry would have time to show in the checks below.
    run(1.5);
    EXPECT_EQ(engine->scenes().activeName(), "Temple");
    EXPECT_FALSE(secure->getBool(SaveKeys::ending, false));
    EXPECT_TRUE(SceneController::isSavePointChecked);
}

}  // namespace
}  // namespace hl
