#pragma once
// An engine with physics, tweens and animation over a temporary assets folder
// that borrows the game's prefabs, animations and art, and a small "InGame"
// stage: a game manager with a running timer, a floor, the chicken's prefab
// with its six slots and the touch controls with the ability button.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/StageSandbox.h"
#include "abilities/AbilitiesInstall.h"
#include "abilities/Ability.h"
#include "flow/ADs.h"
#include "flow/GameManager.h"
#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenSystem.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/view/ScreenGlitch.h"
#include "player/MobileController.h"
#include "player/PlayerComponents.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace hl::test {

inline const char* kAbilityStage = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager", "currentStage": 1, "isDebug": true, "isNeedTimer": true,
                                           "timerDefaultColor": "#FFF8EC", "player": {"ref": "player"}}]},
  {"name": "Glitch", "components": [{"type": "ScreenGlitch"}]},
  {"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -1],
   "components": [{"type": "BoxCollider2D", "size": [400, 1]}]},
  {"name": "ADs", "id": "ads", "components": [{"type": "ADs"}]},
  {"prefab": "Player", "id": "player", "position": [0, 0.02],
   "components": [{"type": "PlayerController", "ads": {"ref": "ads"}}]},
  {"prefab": "MobileControls", "id": "mobileControls"}
]})";

class AbilityFixture : public StageSandbox {
public:
    // mapId: the stored map and SceneController::targetMapId; chicken: the stored choice.
    explicit AbilityFixture(int mapId = 1, int chicken = 0) : StageSandbox("abilities") {
        write("scenes/InGame.json", kAbilityStage);
        SceneController::targetMapId = mapId;
        secure->setInt(SaveKeys::saveMapid, mapId);
        secure->setInt(SaveKeys::saveCurrentChickenIndex, chicken);
        ComponentRegistry& r = engine->registry();
        r.add<PlayerInput>("PlayerInput").executionOrder = -200;
        r.add<MobileController>("MobileController");
        r.add<GameManager>("GameManager");
        r.add<ADs>("ADs");
        registerPlayerComponents(r);
        registerAbilityComponents(r);
    }

    void loadStage(int frames = 10) {
        engine->scenes().loadNow("InGame");
        steps(frames);
        gm().timer = 300;
    }
    // Runs until game time reaches t (to the frame).
    void untilTime(double t) {
        while (now() + 1e-9 < t) engine->tick(0.02);
    }
    double now() const { return engine->clock().time(); }
    // One press of the ability control, acted on in the next frame.
    void press() {
        input().joystickKeyAbility = true;
        steps(1);
    }

    GameManager& gm() { return *GameManager::Instance; }
    PlayerController& player() { return *gm().player; }
    PlayerInput& input() { return *PlayerInput::Instance; }
    GameObject& slot(int i) { return *player().abilitys[static_cast<std::size_t>(i)]; }
    template <class T>
    T& power(int i) {
        return *slot(i).getComponent<T>();
    }
    GameObject* find(const std::string& name) { return engine->scene().find(name, true); }
    Image& ring() { return *find(Ability::kCooldownCircleName)->getComponent<Image>(); }
    Image& icon() { return *find(Ability::kAbilityIconName)->getComponent<Image>(); }
};

inline ::testing::AssertionResult colorNear(Color a, Color b, float eps = 1e-3f) {
    if (std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps &&
        std::fabs(a.a - b.a) < eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r
                                         << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

// The refusal's red, as seen at the end of the frame of the press (its fade back has begun).
inline ::testing::AssertionResult justFlashedRed(Color c) {
    if (c.r > 0.9f && c.g == 0.0f && c.b == 0.0f && c.a > 0.95f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ") is not red";
}

}  // namespace hl::test
