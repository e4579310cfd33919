#pragma once
// The brown chicken's power: fifteen seconds of the future lived ahead of
// time. On the press the chicken falls asleep where it stands (a sleeping
// body stays behind) and the player goes on in the future while every step is
// recorded. When the countdown runs out, on a second press, on a death in the
// future or at a sleeping stage chicken, the chicken wakes at the body, every
// resettable stage object is put back, and a ghost keeps walking the recorded
// path so the player knows what lies ahead. A use costs 10 timer seconds and
// the timer runs 1.5 times as fast while the future lasts.
#include <string>
#include <vector>

#include "abilities/TimedAbility.h"

namespace hl {

class PlayerController;
class PlayerAnimation;
class TimerMinusEffect;
class TrailRenderer;
class ResetAbleTrap;
class SpriteRenderer;

class Ability_FutureCreate : public TimedAbility {
public:
    static constexpr int kTimerCost = 10;
    static constexpr float kFutureTimerScale = 0.6666667f;
    static constexpr float kOverlayAlpha = 0.6f;
    static constexpr float kFutureTuneRestart = 22.0f;
    static constexpr float kFutureMusicVolume = 0.8f;
    static constexpr float kTrailSeconds = 10.0f;
    static constexpr float kSampleSpacing = 0.03f;
    // Off the stage, where the sleeping body and the ghost wait while unused.
    static constexpr Vec2 kSleepParking{-18.0f, 10.0f};
    static constexpr Vec2 kGhostParking{-20.0f, 10.0f};
    static constexpr Color kFutureTint{0.0f, 1.0f, 1.0f, 1.0f};

    std::string abilityCancelBtnSpr;
    Ref<TrailRenderer> effect;
    std::string Audio_futureBGM;
    std::string Audio_futureBGM2;
    // One sample per entry i of each list: where the chicken was, what it
    // showed and whether it was mirrored.
    std::vector<Vec2> RecordNumber_XY;
    std::vector<std::string> RecordNumber_Sprite;
    std::vector<bool> RecordNumber_SpriteFlipX;
    // The prefabs copied into the stage at set-up, and their copies.
    std::string sleepPlayerTemplate = "SleepingPlayer";
    Ref<GameObject> sleepPlayer;
    bool isRecording = false;
    float recordTime = 0.0f;
    float recordDelay = 0.03f;
    bool isFuturePlay = false;
    float playTime = 0.0f;
    float playDelay = 0.03f;
    int playframe = 0;
    Ref<PlayerController> playerRb;
    Ref<PlayerAnimation> playerAn;
    std::string recordedPlayerTemplate = "RecordedPlayer";
    Ref<GameObject> recordedPlayer;
    std::vector<Ref<ResetAbleTrap>> traps;
    Ref<TimerMinusEffect> timerMinusEffect;

    static void describe(TypeBuilder<Ability_FutureCreate>& t);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // Into the future, or straight back when it already runs.
    void OnAbility() override;
    // Back to the present at the sleeping body.
    void ResetPlayer() override;

    // Game time in hundredths of a second, halves to even: the pace of the
    // recording and of the replay.
    static float hundredths(double gameTime);
    std::size_t recordedFrames() const { return RecordNumber_XY.size(); }

private:
    Task Clock();
    void findPlayer();
    void Record();
    void Replay();
    void parkGhost();
    void setChickenColor(Color c);
    void playFutureMusic();
    void playPresentMusic();
    SpriteRenderer* chickenSprite() const;
    SpriteRenderer* ghostSprite() const;

    SequenceHandle clock_{};
    // From the chicken's centre to its feet, where the sleeping body stands.
    Vec2 bodyOffset_{};
};

}  // namespace hl
