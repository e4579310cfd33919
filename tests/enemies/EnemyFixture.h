#pragma once
// The enemies on a small stage: the real chicken prefab (its slots, the brown
// chicken's foresight among them), a long floor whose top is at y = -0.5 (so
// the chicken and an enemy standing on it have their centres at y = 0), the
// stage's object manager with the game's sound table, sound, the path finder,
// and whatever enemies and ground a test adds to the scene.
#include <filesystem>
#include <string>

#include "abilities/AbilityFixture.h"
#include "abilities/Ability_FutureCreate.h"
#include "enemies/CatEnemy.h"
#include "enemies/EnemiesInstall.h"
#include "enemies/WeaselEnemy.h"
#include "flow/ChapterInfo.h"
#include "flow/ObjectManager.h"
#include "flow/SoundDatas.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioEvent.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/Log.h"
#include "platform/navigation/PathFinderSystem.h"
#include "platform/sound/AudioSystem.h"
#include "platform/view/SpriteRenderer.h"

namespace hl::test {

// The stage around the test's own objects (spliced in at EXTRA).
inline const char* kEnemyStage = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager", "currentStage": 1, "isDebug": true, "isNeedTimer": true,
                                           "timerDefaultColor": "#FFF8EC", "player": {"ref": "player"},
                                           "bgAudioSource": {"ref": "music"}, "chapters": [{"ref": "chapter"}]}]},
  {"name": "Chapter", "id": "chapter", "components": [{"type": "ChapterInfo", "chapterBGM": "bgm_farm",
     "stageInfos": [{"stageName": "F", "stageId": 1, "stageLife": 9, "stageTimer": 300, "stage": {"ref": "stage"}}]}]},
  {"name": "Stage", "id": "stage"},
  {"name": "Music", "id": "music", "components": [{"type": "AudioSource", "outputGroup": "BGM", "playOnAwake": false}]},
  {"prefab": "ObjectManager"},
  {"name": "Glitch", "components": [{"type": "ScreenGlitch"}]},
  {"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -1],
   "components": [{"type": "BoxCollider2D", "size": [120, 1]}]},
  {"name": "ADs", "id": "ads", "components": [{"type": "ADs"}]},
  {"prefab": "Player", "id": "player", "position": [PLAYERX, 0.02],
   "components": [{"type": "PlayerController", "ads": {"ref": "ads"}, "bgAudioSource": {"ref": "music"}}]},
  {"prefab": "MobileControls", "id": "mobileControls"}EXTRA
]})";

class EnemyStage : public AbilityFixture {
public:
    // chicken: 0 white, 1 brown (with the foresight on its slot).
    explicit EnemyStage(int chicken = 0) : AbilityFixture(/*mapId=*/1, chicken) {
        namespace fs = std::filesystem;
        fs::create_directories(root / "assets" / "data");
        fs::copy_file(fs::path(HENLOOP_SOURCE_DIR) / "assets" / "data" / "SoundDatas.json",
                      root / "assets" / "data" / "SoundDatas.json");
        SoundDatas::forgetLoaded();
        ObjectManager::Instance = nullptr;
        AudioSystemOptions audioOptions;
        audioOptions.extraClipFolders = {std::string(HENLOOP_BINARY_DIR) + "/assets/audio"};
        audio = std::make_unique<AudioSystem>(*engine, audioOptions);
        PathFinderSystem::Options pathOptions;
        pathOptions.useWorkerThread = false;
        paths = std::make_unique<PathFinderSystem>(*engine, pathOptions);
        ComponentRegistry& r = engine->registry();
        r.add<ChapterInfo>("ChapterInfo");
        r.add<ObjectManager>("ObjectManager");
        registerEnemyComponents(r);
    }
    ~EnemyStage() {
        engine->clearScenes();
        paths.reset();
        audio.reset();
    }

    // Loads the stage with the chicken at x and the given objects, and lets it settle with play running.
    void load(const std::string& objects, float playerX = 0.0f, int frames = 10) {
        std::string scene = kEnemyStage;
        scene.replace(scene.find("PLAYERX"), 7, std::to_string(playerX));
        scene.replace(scene.find("EXTRA"), 5, objects.empty() ? "" : ",\n" + objects);
        write("scenes/InGame.json", scene);
        loadStage(frames);
        // The touch buttons let go of the direction each frame no finger holds them; the tests hold it.
        for (MobileController* button : engine->scene().findObjectsOfType<MobileController>()) button->setEnabled(false);
    }

    template <class T = Enemy>
    T& enemy(const std::string& name) {
        GameObject* o = find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<T>();
    }
    GameObject& chicken() { return player().gameObject(); }
    Ability_FutureCreate& foresight() { return power<Ability_FutureCreate>(PlayerController::kFutureSlot); }
    void walk(float direction) { input().joystickKeyHorizontalRaw = direction; }
    // Puts the chicken at a place, still, as if it had just got there.
    void placeChicken(Vec2 at) {
        chicken().setPosition(at);
        player().rb->setVelocity({0.0f, 0.0f});
    }
    bool dead() { return player().playerState == PlayerState::DEAD; }

    std::uint64_t soundMark() const { return audio->events().nextSequence(); }
    int oneShots(std::uint64_t since, const std::string& clip) const {
        int n = 0;
        for (const AudioEvent& e : audio->events().since(since)) n += e.kind == AudioEventKind::OneShot && e.clipName == clip;
        return n;
    }
    bool logged(std::uint64_t since, const std::string& text) const {
        for (const LogLine& l : Log::since(since))
            if (l.text == text) return true;
        return false;
    }

    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<PathFinderSystem> paths;
};

// An enemy placed in the stage: a prefab at a place, with fields set on its component.
inline std::string placed(const std::string& prefab, const std::string& name, Vec2 at, const std::string& fields = "") {
    return R"({"prefab": ")" + prefab + R"(", "name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + R"(], "components": [{"type": ")" + prefab + R"(")" + (fields.empty() ? "" : ", " + fields) +
           "}]}";
}

// A block of ground (tag and layer "Ground") of a size, centred at a place.
inline std::string groundBlock(const std::string& name, Vec2 at, Vec2 size) {
    return R"({"name": ")" + name + R"(", "tag": "Ground", "layer": "Ground", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + R"(], "components": [{"type": "BoxCollider2D", "size": [)" + std::to_string(size.x) + ", " +
           std::to_string(size.y) + "]}]}";
}

}  // namespace hl::test
