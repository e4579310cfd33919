#pragma once
// The blue chicken's power: its own time runs faster for 15 s. It runs four
// times as far per step and jumps 1.6 times as hard (speed 2), the music and
// its own sounds rise in pitch, and the stage timer drains 1.3 times as fast.
// A second press ends it early. The clock overlay shows meanwhile; a second
// after the start the sand clock flashes white, breaks and tumbles off the
// screen, and the clock face spins up.
#include <string>

#include "abilities/TimedAbility.h"

namespace hl {

class Image;
class PlayerController;

class Ability_TimeFaster : public TimedAbility {
public:
    // One timer unit every 0.7692308 s of game time: 1.3 units a second.
    static constexpr float kFasterTimerScale = 0.7692308f;
    static constexpr float kOverlayAlpha = 0.75f;
    // The music and the chicken's sounds go up, the music down a little.
    static constexpr float kFasterPitch = 1.5f;
    static constexpr float kPitchUpSeconds = 3.0f;
    static constexpr float kPitchDownSeconds = 2.0f;
    static constexpr float kFasterMusicVolume = 0.4f;
    static constexpr float kMusicVolumeSeconds = 2.0f;
    // The sand clock: a white flash one second in, then it breaks and falls
    // this far below where it sits, drifting sideways and turning half a turn.
    static constexpr float kGlassBreakDelay = 1.0f;
    static constexpr float kWhiteFlashSeconds = 0.25f;
    static constexpr float kSandClockDrop = -1477.0f;
    static constexpr int kSandClockDriftMin = -180;  // canvas units, inclusive
    static constexpr int kSandClockDriftMax = 180;   // exclusive
    static constexpr float kSandClockFallSeconds = 2.0f;
    static constexpr float kSandClockTurn = 180.0f;
    static constexpr float kSandClockTurnSeconds = 3.0f;
    // The face spins up and the strings and feathers race while it runs...
    static constexpr float kSpunUpRotateSpeed = 350.0f;
    static constexpr float kSpunUpStringSpeed = 3.0f;
    static constexpr float kSpunUpFeatherSpeed = 3.0f;
    static constexpr float kSpinUpSeconds = 5.0f;
    // ...and rest at these once the overlay has faded out.
    static constexpr float kRestRotateSpeed = 10.0f;
    static constexpr float kRestStringSpeed = 0.5f;
    static constexpr float kRestFeatherSpeed = 0.1f;

    std::string abilityCancelBtnSpr;
    Ref<Image> sandClockWhite;
    std::string brokenClock;
    std::string defaultClock;
    float speedUp = 2.0f;
    Ref<GameObject> effect;
    Ref<AudioSource> playerAudioSource;
    std::string Audio_glassBroken;
    // The way the broken sand clock turns as it falls: 1 one way, 0 the other.
    int randomRotate = 0;

    static void describe(TypeBuilder<Ability_TimeFaster>& t);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // Starts the acceleration, or ends it when it runs.
    void OnAbility() override;
    // Ends the acceleration: the second press, the countdown, or the chicken
    // swapping with a stage chicken.
    void ResetPlayer() override;

    // The glass has broken on this run (the sand clock shows its broken sprite).
    bool isSandClockBroken() const;

private:
    Task Clock();
    void findPlayer();
    void breakGlass();
    void putSandClockBack();
    void killRunTweens();
    PlayerController* player() const;

    Ref<PlayerController> player_;
    SequenceHandle countdown_{};
    Vec2 sandClockHome_{};
    TweenHandle glassFlash_;
    TweenHandle sandFall_;
    TweenHandle sandTurn_;
    TweenHandle spinUp_[3];
    TweenHandle pitch_[2];
    TweenHandle musicVolume_;
};

}  // namespace hl
