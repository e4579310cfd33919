#pragma once
// The blue and the pink chicken on a small stage: the ability fixture's stage
// with music on the chicken, and, for the bomb, things to blow up around the
// place where a bomb held over the chicken's head goes off (0, 1.1): deadly
// blocks near, far and high above it, a trap trigger, an enemy, an object
// that deals with the blast itself and a boss.
#include <string>

#include "abilities/AbilityFixture.h"
#include "abilities/BossPatternSkip.h"
#include "abilities/TimeBombTarget.h"
#include "flow/Game.h"
#include "platform/core/ComponentRegistry.h"

namespace hl::test {

// A boss that counts the patterns it was told to skip.
class TestBoss : public Component, public BossPatternSkip {
public:
    int skips = 0;
    static void describe(TypeBuilder<TestBoss>&) {}
    void BossHitBoom() override { ++skips; }
};

// Something that falls its own way when the blast reaches it.
class TestBombTarget : public Component, public TimeBombTarget {
public:
    int hits = 0;
    static void describe(TypeBuilder<TestBombTarget>&) {}
    bool OnTimeBomb() override {
        ++hits;
        return true;
    }
};

// Where a bomb held over the chicken's head goes off.
inline constexpr Vec2 kHeadBlast{0.0f, 1.12f};

inline std::string powersStage(const std::string& extraObjects) {
    return R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager", "currentStage": 1, "isDebug": true, "isNeedTimer": true,
                                           "defaultBGMvolume": 0.8, "timerDefaultColor": "#FFF8EC", "player": {"ref": "player"}}]},
  {"name": "Glitch", "components": [{"type": "ScreenGlitch"}]},
  {"name": "Music", "id": "music", "components": [{"type": "AudioSource", "playOnAwake": false, "volume": 0.8}]},
  {"name": "ADs", "id": "ads", "components": [{"type": "ADs"}]},
  {"prefab": "Player", "id": "player", "position": [0, 0.02],
   "components": [{"type": "PlayerController", "ads": {"ref": "ads"}, "bgAudioSource": {"ref": "music"}}]},
  {"prefab": "MobileControls", "id": "mobileControls"})" +
           extraObjects + "\n]}";
}

inline const char* kFloor = R"(,
  {"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -1],
   "components": [{"type": "BoxCollider2D", "size": [400, 1]}]})";

// Around the blast over the chicken's head, none of them touching the chicken.
inline const char* kBlastSurroundings = R"(,
  {"name": "NearThorn", "tag": "DEADABLE", "layer": "DEADABLE", "position": [1.2, 1.12],
   "components": [{"type": "SpriteRenderer", "sprite": "timepowers/bomb"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
  {"name": "FarThorn", "tag": "DEADABLE", "layer": "DEADABLE", "position": [3.0, 1.12],
   "components": [{"type": "SpriteRenderer", "sprite": "timepowers/bomb"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
  {"name": "HighThorn", "tag": "DEADABLE", "layer": "DEADABLE", "position": [0.7, 9.0],
   "components": [{"type": "SpriteRenderer", "sprite": "timepowers/bomb"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
  {"name": "BareSpike", "tag": "DEADABLE", "layer": "DEADABLE", "position": [-0.6, 2.6],
   "components": [{"type": "BoxCollider2D", "size": [0.4, 0.4], "isTrigger": true}]},
  {"name": "TrapArea", "tag": "TrapTrigger", "position": [0.0, 4.0],
   "components": [{"type": "BoxCollider2D", "size": [1.0, 0.5], "isTrigger": true}]},
  {"name": "Mole", "layer": "Enemy", "position": [-1.2, 1.12],
   "components": [{"type": "Rigidbody2D", "gravityScale": 0}, {"type": "SpriteRenderer", "sprite": "timepowers/bomb"},
                  {"type": "BoxCollider2D", "size": [0.6, 0.6]}]},
  {"name": "FarMole", "layer": "Enemy", "position": [-4.0, 1.12],
   "components": [{"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.6, 0.6]}]},
  {"name": "Scarecrow", "position": [-0.5, 6.0],
   "components": [{"type": "TestBombTarget"}, {"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true}]},
  {"name": "Weasel", "position": [0.3, 14.0], "components": [{"type": "TestBoss"}],
   "children": [{"name": "WeaselBody", "tag": "Boss", "components": [{"type": "BoxCollider2D", "size": [1.0, 1.0], "isTrigger": true}]}]})";

class PowersFixture : public AbilityFixture {
public:
    PowersFixture(int chicken, const std::string& extraObjects, int mapId = 1) : AbilityFixture(mapId, chicken) {
        write("scenes/InGame.json", powersStage(extraObjects));
        engine->registry().add<TestBoss>("TestBoss");
        engine->registry().add<TestBombTarget>("TestBombTarget");
        loadStage();
    }
    // The ability control held down (from the next frame) or let go.
    void hold(bool down) {
        if (down) input().JoyStickAbilityHold();
        else input().joystickKeyAbilityOn = true;
    }
    // The horizontal control, as the on-screen arrows give it.
    void steer(float direction) {
        input().joystickKeyHorizontal = direction;
        input().joystickKeyHorizontalRaw = direction;
    }
    GameObject& object(const std::string& name) { return *find(name); }
};

}  // namespace hl::test
