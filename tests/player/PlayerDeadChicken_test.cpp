// What a dead chicken still does: it is heard to the end of its death sound
// and it no longer walks or jumps, whichever way it died.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "PlayerFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioEvent.h"
#include "platform/audio/AudioVoice.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/AudioSystem.h"
#include "sound/SoundFixture.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// The chicken's clips as second-long stand-ins, so the audio log names what played.
class HeardPlayer : public PlayerFixture {
public:
    HeardPlayer() {
        namespace fs = std::filesystem;
        fs::create_directories(root / "clips");
        for (const char* clip : {"jump", "death", "wing_flap"})
            writeWav(root / "clips" / (std::string(clip) + ".wav"), 1.0);
        AudioSystemOptions options;
        options.extraClipFolders = {(root / "clips").string()};
        audio = std::make_unique<AudioSystem>(*engine, options);
    }
    ~HeardPlayer() {
        engine->clearScenes();
        audio.reset();
    }

    bool deathSounds() {
        const AudioVoice* voice = player().audioSource->voice();
        if (!voice) return false;
        const auto& shots = voice->oneShots();
        return std::any_of(shots.begin(), shots.end(), [](const AudioVoice::OneShot& s) {
            return s.clip && s.clip->name() == "death";
        });
    }
    bool deathCutOff(std::uint64_t from) {
        const auto events = audio->events().since(from);
        return std::any_of(events.begin(), events.end(), [](const AudioEvent& e) {
            return e.clipName == "death" && e.kind == AudioEventKind::Stopped;
        });
    }

    std::unique_ptr<AudioSystem> audio;
};

// Lifts the chicken high above the floor and lets it fall until it flaps.
void fallUntilFlapping(PlayerFixture& f) {
    PlayerController& p = f.player();
    p.gameObject().setPosition({0.0f, 8.0f});
    for (int i = 0; i < 60 && p.audioSource->clip != p.Audio_playerWing; ++i) f.steps(1);
    ASSERT_EQ(p.audioSource->clip, p.Audio_playerWing);
    if (p.audioSource->voice()) {  // heard where there is sound
        ASSERT_TRUE(p.audioSource->isPlaying());
    }
    ASSERT_FALSE(p.isGround);
}

struct DeathCase {
    const char* name;
    void (PlayerController::*death)();
    bool inTheAir;
};

const auto kDeaths = ::testing::Values(DeathCase{"TouchOnTheGround", &PlayerController::GameOver, false},
                                       DeathCase{"TimeOverOnTheGround", &PlayerController::TimeOver, false},
                                       DeathCase{"TouchInTheAir", &PlayerController::GameOver, true},
                                       DeathCase{"FallIntoAPit", &PlayerController::FallGameOver, true});

class DeadChickenTest : public ::testing::TestWithParam<DeathCase> {};

// The wings fall silent at the death; the death sound started in the same
// frame plays on over them.
TEST_P(DeadChickenTest, DeathSoundPlaysOnOverTheWings) {
    HeardPlayer f;
    f.loadStage();
    PlayerController& p = f.player();
    if (GetParam().inTheAir) fallUntilFlapping(f);
    std::uint64_t from = f.audio->events().nextSequence();
    (p.*GetParam().death)();
    f.steps(5);
    EXPECT_TRUE(f.deathSounds());
    EXPECT_FALSE(f.deathCutOff(from));
    ASSERT_TRUE(p.audioSource->voice());
    EXPECT_FALSE(p.audioSource->voice()->isClipPlaying()) << "the wings stop";
}

// Neither the arrows nor the jump move a dead chicken.
TEST_P(DeadChickenTest, ObeysNoInput) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    if (GetParam().inTheAir) fallUntilFlapping(f);
    (p.*GetParam().death)();
    f.steps(1);
    for (float direction : {1.0f, -1.0f}) {
        float x = p.gameObject().position().x;
        f.input().joystickKeyHorizontalRaw = direction;
        f.steps(5);
        EXPECT_FLOAT_EQ(p.gameObject().position().x, x) << "walking " << direction;
        EXPECT_FALSE(p.an->getBool("walk"));
    }
    f.input().joystickKeyHorizontalRaw = 0.0f;
    p.isPressJump = false;
    float vy = p.rb->velocity().y;
    f.input().JoyStickJump();
    f.steps(2);
    EXPECT_FALSE(p.isPressJump);
    EXPECT_LE(p.rb->velocity().y, std::max(vy, 0.0f) + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Deaths, DeadChickenTest, kDeaths, NameOf{});

}  // namespace
}  // namespace hl::test
