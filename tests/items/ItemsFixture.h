#pragma once
// A small stage for the item blocks, items, portals and sleeping chickens:
// the real player prefab on a long floor, the stage's object and particle
// managers (shared sprites, sound table, block debris, pooled effects), a
// spawn container, the interaction prompt, and a silent audio device that
// logs what plays. Tests place the real prefabs where they need them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "abilities/AbilityFixture.h"
#include "flow/InteractionManager.h"
#include "flow/ObjectManager.h"
#include "flow/OverlayInstall.h"
#include "flow/ParticleManager.h"
#include "flow/ServicesInstall.h"
#include "platform/audio/AudioEvent.h"
#include "platform/input/Input.h"
#include "platform/sound/AudioSystem.h"
#include "sound/SoundFixture.h"
#include "stage/StageInstall.h"
#include "stage/items/ItemsInstall.h"

namespace hl::test {

// The stage, with `extra` objects (a JSON list's items) added after the rest.
inline std::string itemsStage(const std::string& extra) {
    return std::string(R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager", "currentStage": 1, "isDebug": true, "isNeedTimer": true,
                                           "timerDefaultColor": "#FFF8EC", "player": {"ref": "player"},
                                           "spawnContainer": {"ref": "spawn"}}]},
  {"name": "SpawnContainer", "id": "spawn"},
  {"prefab": "ObjectManager"},
  {"prefab": "ParticleManager"},
  {"name": "Glitch", "components": [{"type": "ScreenGlitch"}]},
  {"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -1],
   "components": [{"type": "BoxCollider2D", "size": [400, 1]}]},
  {"name": "ADs", "id": "ads", "components": [{"type": "ADs"}]},
  {"prefab": "Player", "id": "player", "position": [0, 0.02],
   "components": [{"type": "PlayerController", "ads": {"ref": "ads"}}]},
  {"prefab": "MobileControls", "id": "mobileControls"},
  {"name": "InteractionManager", "id": "prompt",
   "components": [{"type": "AudioSource", "playOnAwake": false, "outputGroup": "SFX"},
                  {"type": "InteractionManager", "player": {"ref": "player"}, "audioSource": {"ref": "prompt"},
                   "Audio_deniedAbility": "denied_ability"}]})") +
           (extra.empty() ? "" : ",\n" + extra) + "]}";
}

class ItemsStage : public AbilityFixture {
public:
    // The floor's top; a block hangs kBlockHeight over it, in reach of a jump.
    static constexpr float kGround = -0.5f;
    static constexpr float kBlockHeight = 2.5f;

    // chicken: the one who plays; extra: objects in the stage from the start
    // (the foresight gathers what it can put back before its first frame).
    explicit ItemsStage(int chicken = 0, const std::string& extra = "") : AbilityFixture(/*mapId=*/1, chicken) {
        namespace fs = std::filesystem;
        fs::create_directory_symlink(fs::path(HENLOOP_SOURCE_DIR) / "assets" / "data", root / "assets" / "data");
        // Stand-ins for the rendered clips, so the audio log names what played.
        fs::create_directories(root / "clips");
        for (const char* clip : {"block_hit", "block_item", "brick_break", "pickup", "time_up", "denied_ability"})
            writeWav(root / "clips" / (std::string(clip) + ".wav"), 0.1);
        AudioSystemOptions options;
        options.extraClipFolders = {(root / "clips").string()};
        audio = std::make_unique<AudioSystem>(*engine, options);

        write("scenes/InGame.json", itemsStage(extra));
        ComponentRegistry& r = engine->registry();
        registerServiceComponents(r);
        registerOverlayComponents(r);
        registerStageComponents(r);
        registerItemComponents(r);
        // The on-screen arrows let go of the stick every frame they are not
        // touched, so the chicken is walked with the keyboard.
        keys = std::make_unique<Input>();
        engine->addSystem(keys.get());
        loadStage();
    }
    ~ItemsStage() {
        engine->clearScenes();
        engine->removeSystem(keys.get());
        audio.reset();
    }

    // A copy of a prefab at a place, awake and started.
    GameObject& place(const std::string& prefab, Vec2 at) {
        GameObject* o = engine->instantiate(prefab, at);
        EXPECT_NE(o, nullptr) << prefab;
        steps(1);
        return *o;
    }
    // A block hanging over the chicken's head (x from its start).
    GameObject& blockAbove(const std::string& prefab, float x = 0.0f) {
        return place(prefab, {x, kGround + kBlockHeight});
    }

    GameObject& chicken() { return player().gameObject(); }
    Vec2 where() { return chicken().position(); }
    GameObject& spawned() { return *find("SpawnContainer"); }
    ObjectManager& objects() { return *ObjectManager::Instance; }

    // The arrow keys held: -1 left, 0 none, 1 right.
    void walk(float direction) {
        keys->setKey(Key::Left, direction < 0.0f);
        keys->setKey(Key::Right, direction > 0.0f);
    }
    // Walks until the chicken is past x (in the direction of travel), at most `limit` steps.
    void walkTo(float x, int limit = 600) {
        const float dir = x > where().x ? 1.0f : -1.0f;
        walk(dir);
        for (int i = 0; i < limit && (where().x - x) * dir < 0.0f; ++i) steps(1);
        walk(0.0f);
        steps(1);  // the keys let go from the next frame on
    }
    void jump() {
        input().joystickKeyJump = true;
        steps(1);
    }
    // A jump, and the steps until the chicken stands again.
    void jumpAndLand(int limit = 200) {
        jump();
        steps(5);
        for (int i = 0; i < limit && !player().isGround; ++i) steps(1);
        steps(2);
    }
    void interact() {
        input().joystickKeyInteraction = true;
        steps(1);
    }

    // One-shot clips played on the stage's shared sound source since `from`.
    std::vector<std::string> sharedSounds(std::uint64_t from = 0) {
        std::vector<std::string> out;
        AudioSource* shared = objects().audioSource.get();
        if (!shared) return out;
        for (const AudioEvent& e : audio->events().forSource(shared->sourceId()))
            if (e.kind == AudioEventKind::OneShot && e.sequence >= from) out.push_back(e.clipName);
        return out;
    }
    std::uint64_t soundMark() { return audio->events().nextSequence(); }

    std::unique_ptr<Input> keys;
    std::unique_ptr<AudioSystem> audio;
};

}  // namespace hl::test
