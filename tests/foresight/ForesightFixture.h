#pragma once
// The brown chicken on a small stage: the real player prefab with its
// foresight slot, a floor with a pit on the right and a deadly patch on the
// left, a chapter with its music, the stage's object manager, and three
// resettable stand-ins (a fourth one switched off) that count their resets.
#include <string>
#include <vector>

#include "abilities/AbilityFixture.h"
#include "abilities/Ability_FutureCreate.h"
#include "flow/ChapterInfo.h"
#include "flow/ObjectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "player/SlotPower.h"
#include "stage/ResetAbleTrap.h"

namespace hl::test {

// Counts the foresight's resets, in the order they come.
class FakeTrap : public ResetAbleTrap {
public:
    static inline std::vector<std::string> resetLog;
    void Reset() override { resetLog.push_back(gameObject().name()); }
};

inline const char* kForesightStage = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager", "currentStage": 1, "isDebug": true, "isNeedTimer": true,
                                           "timerDefaultColor": "#FFF8EC", "player": {"ref": "player"},
                                           "bgAudioSource": {"ref": "music"}, "chapters": [{"ref": "chapter"}]}]},
  {"name": "Chapter", "id": "chapter", "components": [{"type": "ChapterInfo", "chapterBGM": "bgm_farm",
     "stageInfos": [{"stageName": "F", "stageId": 1, "stageLife": 9, "stageTimer": 300, "stage": {"ref": "stage"}}]}]},
  {"name": "Stage", "id": "stage"},
  {"name": "Music", "id": "music", "components": [{"type": "AudioSource", "outputGroup": "BGM", "playOnAwake": false}]},
  {"name": "ObjectManager", "components": [{"type": "ObjectManager"}]},
  {"name": "Glitch", "components": [{"type": "ScreenGlitch"}]},
  {"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [-47, -1],
   "components": [{"type": "BoxCollider2D", "size": [100, 1]}]},
  {"name": "FarFloor", "tag": "Ground", "layer": "Ground", "position": [56, -1],
   "components": [{"type": "BoxCollider2D", "size": [100, 1]}]},
  {"prefab": "FallingZone", "position": [4.5, -4], "components": [{"type": "BoxCollider2D", "size": [3, 1]}]},
  {"name": "Thorns", "tag": "DEADABLE", "layer": "DEADABLE", "position": [-4, 0],
   "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}]},
  {"name": "TrapA", "components": [{"type": "FakeTrap"}]},
  {"name": "TrapB", "components": [{"type": "FakeTrap"}]},
  {"name": "TrapOff", "active": false, "components": [{"type": "FakeTrap"}]},
  {"name": "TrapC", "components": [{"type": "FakeTrap"}]},
  {"name": "ADs", "id": "ads", "components": [{"type": "ADs"}]},
  {"prefab": "Player", "id": "player", "position": [0, 0.02],
   "components": [{"type": "PlayerController", "ads": {"ref": "ads"}, "bgAudioSource": {"ref": "music"}}]},
  {"prefab": "MobileControls", "id": "mobileControls"}
]})";

class ForesightStage : public AbilityFixture {
public:
    ForesightStage() : AbilityFixture(/*mapId=*/1, /*chicken=*/1) {
        write("scenes/InGame.json", kForesightStage);
        ComponentRegistry& r = engine->registry();
        r.add<ChapterInfo>("ChapterInfo");
        r.add<ObjectManager>("ObjectManager");
        if (!r.find("ResetAbleTrap")) r.add<ResetAbleTrap>("ResetAbleTrap");
        r.add<FakeTrap, ResetAbleTrap>("FakeTrap");
        FakeTrap::resetLog.clear();
        // The on-screen arrows let go of the stick every frame they are not
        // touched, so the chicken is walked with the keyboard.
        keys = std::make_unique<Input>();
        engine->addSystem(keys.get());
        loadStage();
    }
    ~ForesightStage() {
        engine->clearScenes();
        engine->removeSystem(keys.get());
    }

    Ability_FutureCreate& foresight() { return power<Ability_FutureCreate>(PlayerController::kFutureSlot); }
    GameObject& chicken() { return player().gameObject(); }
    Vec2 where() { return chicken().position(); }
    GameObject& body() { return *foresight().sleepPlayer; }
    GameObject& ghost() { return *foresight().recordedPlayer; }
    SpriteRenderer& ghostSprite() { return *ghost().getComponentInChildren<SpriteRenderer>(true); }
    // The arrow keys held: -1 left, 0 none, 1 right.
    void walk(float direction) {
        keys->setKey(Key::Left, direction < 0.0f);
        keys->setKey(Key::Right, direction > 0.0f);
    }
    void jump() {
        input().joystickKeyJump = true;
        steps(1);
    }

    std::unique_ptr<Input> keys;
};

}  // namespace hl::test
