#pragma once
// A small stage for the traps: a long floor with its top at y = -0.5, the
// chicken's prefab standing on it at x = 0, the stage's object and particle
// managers (sound table, stone chips) and whatever trap prefabs a test places.
// Sounds are heard through the audio system's event log.
//
//   TrapFixture f;
//   f.load(R"({"prefab": "BearTrap", "name": "Trap", "position": [2, 0]})");
//   f.walkRight();
//   f.until([&] { return f.player().playerState == PlayerState::DEAD; });
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "abilities/AbilitiesInstall.h"
#include "flow/ADs.h"
#include "flow/GameManager.h"
#include "flow/ObjectManager.h"
#include "flow/ParticleManager.h"
#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "flow/ServicesInstall.h"
#include "flow/SoundDatas.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/sound/AudioSystem.h"
#include "player/PlayerComponents.h"
#include "player/PlayerController.h"
#include "player/PlayerFixture.h"
#include "player/PlayerInput.h"
#include "stage/StageInstall.h"
#include "support/StageSandbox.h"

namespace hl::test {

inline const char* kTrapStage = R"({"objects": [
  {"name": "PlayerInput", "components": [{"type": "PlayerInput"}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "currentStage": 1, "isDebug": true, "isNeedTimer": false,
                                           "player": {"ref": "player"}, "timeOverUI": {"ref": "timeOver"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "timeOver", "name": "TimeOver", "active": false,
     "components": [{"type": "RectTransform", "anchoredPosition": [0, 400]}]}]},
  {"prefab": "ObjectManager"},
  {"prefab": "ParticleManager"},
  {"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -1],
   "components": [{"type": "BoxCollider2D", "size": [400, 1]}]},
  {"name": "ADs", "id": "ads", "components": [{"type": "ADs"}]},
  {"prefab": "Player", "id": "player", "position": [0, 0.02],
   "components": [{"type": "PlayerController", "ads": {"ref": "ads"}}]}%s
]})";

class TrapFixture : public StageSandbox {
public:
    // The floor's top: a chicken standing on it has its centre 0.5 higher.
    static constexpr float kFloorTop = -0.5f;

    explicit TrapFixture(int chicken = 0) : StageSandbox("traps") {
        namespace fs = std::filesystem;
        const fs::path assets = fs::path(HENLOOP_SOURCE_DIR) / "assets";
        fs::create_directory_symlink(assets / "data", root / "assets" / "data");
        PoolManager::ResetPool();
        SoundDatas::forgetLoaded();
        ObjectManager::Instance = nullptr;
        ParticleManager::Instance = nullptr;
        AudioSystemOptions audioOptions;
        audioOptions.extraClipFolders = {std::string(HENLOOP_BINARY_DIR) + "/assets/audio"};
        audio = std::make_unique<AudioSystem>(*engine, audioOptions);

        secure->setInt(SaveKeys::saveMapid, 1);
        secure->setInt(SaveKeys::saveCurrentChickenIndex, chicken);
        ComponentRegistry& r = engine->registry();
        r.add<PlayerInput>("PlayerInput").executionOrder = -200;
        r.add<GameManager>("GameManager");
        r.add<ADs>("ADs");
        registerPlayerComponents(r);
        registerAbilityComponents(r);
        registerServiceComponents(r);
        registerStageComponents(r);
        r.add<FakeAbility>("FakeAbility");
    }
    ~TrapFixture() {
        engine->clearScenes();
        audio.reset();
        PoolManager::ResetPool();
    }

    // Writes the stage with `objects` (scene objects, comma separated) and lets
    // the chicken settle with play running.
    void load(const std::string& objects = "", int frames = 10) {
        std::string text = kTrapStage;
        text.replace(text.find("%s"), 2, objects.empty() ? "" : ",\n" + objects);
        write("scenes/InGame.json", text);
        engine->scenes().loadNow("InGame");
        steps(frames);
        heardFrom = audio->events().nextSequence();
    }

    GameManager& gm() { return *GameManager::Instance; }
    PlayerController& player() { return *gm().player; }
    Rigidbody2D& playerBody() { return *player().rb; }
    PlayerInput& input() { return *PlayerInput::Instance; }
    GameObject& find(const std::string& name) {
        GameObject* o = engine->scene().find(name, true);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    template <class T>
    T& trap(const std::string& name) {
        return *find(name).getComponent<T>();
    }
    // The falling piece of a trap (its first child).
    GameObject& piece(const std::string& trapName) { return *find(trapName).child(0); }

    void walkRight() { input().joystickKeyHorizontalRaw = 1.0f; }
    void walkLeft() { input().joystickKeyHorizontalRaw = -1.0f; }
    void stand() { input().joystickKeyHorizontalRaw = 0.0f; }
    // Puts the chicken somewhere on the floor, still.
    void placePlayer(float x, float y = kFloorTop + 0.52f) {
        player().gameObject().setPosition({x, y});
        playerBody().setVelocity({0.0f, 0.0f});
    }

    // Steps until `done` holds (true) or `limitSeconds` of game time pass (false).
    bool until(const std::function<bool()>& done, double limitSeconds = 10.0) {
        for (int i = 0; i < static_cast<int>(limitSeconds / 0.02); ++i) {
            if (done()) return true;
            steps(1);
        }
        return done();
    }

    // How often a clip was started or fired once since the stage loaded (or since `forget`).
    int heard(const std::string& clip) const {
        const auto events = audio->events().since(heardFrom);
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const AudioEvent& e) {
            return e.clipName == clip && (e.kind == AudioEventKind::OneShot || e.kind == AudioEventKind::Started);
        }));
    }
    void forgetHeard() { heardFrom = audio->events().nextSequence(); }
    const SoundDatas& sounds() const { return ObjectManager::Instance->soundData; }

    // The brown chicken's foresight as the traps see it, by a stand-in power
    // on slot 1: ready (live, not running) or running (the future).
    FakeAbility& foresight() {
        if (!foresight_) {
            // The real power leaves the slot to the stand-in.
            if (GameObject* real = player().abilitys[PlayerController::kFutureSlot].get()) real->setActive(false);
            GameObject* slot = engine->scene().createObject("FakeForesight");
            foresight_ = slot->addComponent<FakeAbility>();
            player().abilitys[PlayerController::kFutureSlot].reset(slot);
            player().PlayerAbilitySet(PlayerController::kFutureSlot);
        }
        return *foresight_;
    }
    void foresightReady() { foresight().isAbilityEnable = false; }
    void futureRunning() { foresight().isAbilityEnable = true; }
    // A shield that takes every deadly hit, on the barrier's slot.
    void shield() {
        if (GameObject* real = player().abilitys[PlayerController::kBarrierSlot].get()) real->setActive(false);
        GameObject* slot = engine->scene().createObject("FakeShield");
        slot->addComponent<FakeAbility>()->isInvincible = true;
        player().abilitys[PlayerController::kBarrierSlot].reset(slot);
    }

    std::unique_ptr<AudioSystem> audio;
    std::uint64_t heardFrom = 0;

private:
    FakeAbility* foresight_ = nullptr;
};

}  // namespace hl::test
