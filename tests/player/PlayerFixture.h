#pragma once
// An engine with physics, tweens and animation over a temporary assets folder
// that borrows the game's prefabs, animations and layers, plus a tiny "InGame"
// scene: input, a game manager, a floor and the chicken's prefab.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/StageSandbox.h"
#include "flow/ADs.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenSystem.h"
#include "platform/prefs/Preferences.h"
#include "player/PlayerComponents.h"
#include "player/PlayerController.h"
#include "player/SlotPower.h"
#include "player/PlayerInput.h"

namespace hl::test {

// Stands in for a power on an ability slot: the controller only asks for
// "isAbilityEnable", "isInvincible" and calls "ResetPlayer"/"OnAbility".
// A power that counts what the chicken asks of it; as a barrier it takes a
// hit while running and shrugs one off while invincible.
class FakeAbility : public Component, public SlotPower {
public:
    bool isAbilityEnable = false;
    bool isInvincible = false;
    int resets = 0;
    int uses = 0;
    bool isRunning() const override { return isAbilityEnable; }
    bool absorbDeadlyHit() override {
        if (isAbilityEnable) {
            ResetPlayer();
            return true;
        }
        return isInvincible;
    }
    void ResetPlayer() override { ++resets; }
    void OnAbility() override { ++uses; }
};

inline const char* kStageScene = R"({"objects": [
  {"name": "PlayerInput", "components": [{"type": "PlayerInput"}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "currentStage": 1, "isDebug": true, "isNeedTimer": false,
                                           "player": {"ref": "player"}, "timeOverUI": {"ref": "timeOver"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "timeOver", "name": "TimeOver", "active": false,
     "components": [{"type": "RectTransform", "anchoredPosition": [0, 400]}]}]},
  {"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -1],
   "components": [{"type": "BoxCollider2D", "size": [400, 1]}]},
  {"name": "ADs", "id": "ads", "components": [{"type": "ADs"}]},
  {"prefab": "Player", "id": "player", "position": [0, 0.02],
   "components": [{"type": "PlayerController", "ads": {"ref": "ads"}}]}
]})";

class PlayerFixture : public StageSandbox {
public:
    PlayerFixture() : StageSandbox("player") {
        write("scenes/InGame.json", kStageScene);
        write("scenes/ChickenSelectScene.json", R"({"objects": []})");
        write("scenes/CutScenes.json", R"({"objects": []})");
        ComponentRegistry& r = engine->registry();
        r.add<PlayerInput>("PlayerInput").executionOrder = -200;
        r.add<GameManager>("GameManager");
        r.add<ADs>("ADs");
        registerPlayerComponents(r);
        r.add<FakeAbility>("FakeAbility");
    }

    // Loads the stage and lets the chicken settle on the floor with play running.
    void loadStage(int frames = 10) {
        engine->scenes().loadNow("InGame");
        steps(frames);
    }
    GameManager& gm() { return *GameManager::Instance; }
    PlayerController& player() { return *gm().player; }
    PlayerInput& input() { return *PlayerInput::Instance; }
};

}  // namespace hl::test
