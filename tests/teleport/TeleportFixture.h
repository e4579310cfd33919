#pragma once
// The sky-blue chicken's prefab on a small stage driven through time: a game
// manager whose stage has an allowed teleport area, a floor and a wall, the
// main camera, the on-screen controls, and real input (keys and fingers on
// the canvas) read by the controls' UI.
#include <memory>
#include <string>

#include "support/StageSandbox.h"
#include "abilities/AbilitiesInstall.h"
#include "abilities/Ability_Teleport.h"
#include "abilities/Ability_TeleportRemaked.h"
#include "abilities/TeleportSlotChoice.h"
#include "flow/ADs.h"
#include "flow/ChapterInfo.h"
#include "flow/GameManager.h"
#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "player/MobileController.h"
#include "player/PlayerComponents.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace hl::test {

// The area runs x -15..15, y -1..7; the floor's top is at y -0.5; a wall
// stands at x 5.5..6.5 from the floor up to y 5.
inline const char* kTeleportStage = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager", "currentStage": 1, "isDebug": true, "isNeedTimer": true,
                                           "timerDefaultColor": "#FFF8EC", "player": {"ref": "player"},
                                           "chapters": [{"ref": "chapter"}]}]},
  {"name": "Chapter", "id": "chapter", "components": [{"type": "ChapterInfo", "stageInfos": [
     {"stageName": "T", "stageId": 1, "stageLife": 9, "stageTimer": 300, "stage": {"ref": "stage"},
      "teleportAbleRange": {"ref": "range"}}]}]},
  {"name": "Stage", "id": "stage", "children": [
     {"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -1],
      "components": [{"type": "BoxCollider2D", "size": [400, 1]}]},
     {"name": "Wall", "tag": "Ground", "layer": "Ground", "position": [6, 2.25],
      "components": [{"type": "BoxCollider2D", "size": [1, 5.5]}]},
     {"name": "TeleportArea", "id": "range", "position": [0, 3],
      "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [30, 8]}]}]},
  {"name": "Main Camera", "position": [0, 2], "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Glitch", "components": [{"type": "ScreenGlitch"}]},
  {"name": "ADs", "id": "ads", "components": [{"type": "ADs"}]},
  {"prefab": "Player", "id": "player", "position": [0, 0.02],
   "components": [{"type": "PlayerController", "ads": {"ref": "ads"}}]},
  {"prefab": "MobileControls", "id": "mobileControls"}
]})";

// Input and UI outlive the sandbox's engine: they are made first and go last.
struct LiveInput {
    std::unique_ptr<Input> input = std::make_unique<Input>();
    std::unique_ptr<UiSystem> ui = std::make_unique<UiSystem>();
};

class TeleportFixture : public LiveInput, public StageSandbox {
public:
    static constexpr double kFrame = 0.02;  // real seconds per tick

    explicit TeleportFixture(int mapId = 1, bool pointerAim = false) : StageSandbox("teleport") {
        write("scenes/InGame.json", kTeleportStage);
        SceneController::targetMapId = mapId;
        secure->setInt(SaveKeys::saveMapid, mapId);
        secure->setInt(SaveKeys::saveCurrentChickenIndex, 4);
        if (pointerAim) plain->setInt(TeleportSlotChoice::kPrefKey, 1);
        engine->addSystem(input.get());
        engine->addSystem(ui.get());
        ComponentRegistry& r = engine->registry();
        r.add<PlayerInput>("PlayerInput").executionOrder = -200;
        r.add<MobileController>("MobileController");
        r.add<GameManager>("GameManager").executionOrder = -100;
        r.add<ChapterInfo>("ChapterInfo");
        r.add<ADs>("ADs");
        registerPlayerComponents(r);
        registerAbilityComponents(r);
        engine->scenes().loadNow("InGame");
        steps(10);
    }

    GameManager& gm() { return *GameManager::Instance; }
    PlayerController& player() { return *gm().player; }
    Vec2 chicken() { return player().gameObject().position(); }
    TeleportAbility& teleport() { return *player().playerAbility->getComponent<TeleportAbility>(); }
    Ability_Teleport& joystick() { return dynamic_cast<Ability_Teleport&>(teleport()); }
    Ability_TeleportRemaked& pointer() { return dynamic_cast<Ability_TeleportRemaked&>(teleport()); }
    GameObject* find(const std::string& name) { return engine->scene().find(name, true); }

    void key(Key k, bool down) { input->setKey(k, down); }
    // The centre of the on-screen ability button, where a finger presses it.
    Vec2 abilityButton() {
        Rect r = find("AbilityBtn")->getComponent<RectTransform>()->worldRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    // Canvas units per world unit with the stage's camera (5 units up and down over 1080).
    static constexpr float kCanvasPerUnit = 1080.0f / 10.0f;

    // Holds K, or lets go, and runs one tick.
    void holdK() { key(Key::K, true); steps(1); }
    void letGoK() { key(Key::K, false); steps(1); }
    // Lets the shrink play out: the chicken is put on the marker (and may then fall from there).
    void arrive() { steps(14); }
    // And the grow.
    void land() { steps(40); }
};

}  // namespace hl::test
