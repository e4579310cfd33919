#pragma once
// The chicken the player steers: walks each physics step, jumps, tests the
// ground, carries the six ability slots (one live), dies by touch, fall or
// time over, and runs the clear sequence that leads to the next map.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "player/Movetype.h"
#include "player/PlayerState.h"

namespace hl {

class Rigidbody2D;
class Animator;
class SpriteRenderer;
class AudioSource;
class Image;
class ADs;
class ParticleSystem;
class SlotPower;

class PlayerController : public Component {
public:
    // Slots addressed by number throughout the game.
    static constexpr int kFutureSlot = 1;       // the brown chicken's foresight
    static constexpr int kTimeFasterSlot = 2;   // the blue chicken's acceleration
    static constexpr int kBarrierSlot = 5;      // the brown chicken's barrier in boss runs

    // The ground probe: a circle under the chicken's feet against "Ground".
    static constexpr Vec2 kGroundProbeOffset{0.0f, -0.4f};
    static constexpr float kGroundProbeRadius = 0.3f;
    // Jumps at any speed but 1 get this share of the speed as force factor.
    static constexpr float kJumpFactorPerSpeed = 0.8f;
    // Vertical speeds (divided by speed) that pick the wing sound and the falling poses.
    static constexpr float kWingRisingBelow = 3.5f;   // after a jump, flapping once the rise slows
    static constexpr float kWingSinkingBelow = -4.0f;
    static constexpr float kFallingBelow = -4.0f;
    static constexpr float kHardLandingBelow = -15.0f;
    static constexpr float kJumpVolume = 0.7f;
    static constexpr float kWingVolume = 0.8f;
    static constexpr float kDeathVolume = 0.8f;
    // The dying chicken is drawn over its death screen.
    static constexpr int kDeathSortingOrder = 17;
    // The "time over" and "clear" banners drop to here, bouncing.
    static constexpr Vec2 kBannerDrop{0.0f, -400.0f};
    static constexpr float kBannerDropSeconds = 1.5f;
    static constexpr float kClearBannerDelay = 1.0f;
    // The clear sequence (real seconds): banner, advert, music fade, screen fade.
    static constexpr double kClearBeforeAdvert = 2.0;
    static constexpr double kClearAfterAdvert = 2.0;
    static constexpr float kClearMusicFade = 1.9f;
    static constexpr float kClearFadeIn = 2.0f;
    static constexpr float kClearFadeWait = 5.0f;
    // The "1UP" sign rises this far (canvas units) in this long.
    static constexpr float kOneUpRise = 100.0f;
    static constexpr float kOneUpSeconds = 1.0f;
    // The farm chapter has no boss: its last map's goal ends the chapter.
    static constexpr int kFarmLastMap = 3;

    Vec2 lastPos{};
    float currentMoveS = 0.0f;
    float moveSpeed = 5.0f;
    float jumpSpeed = 400.0f;
    float speed = 1.0f;
    bool isGround = false;
    bool isAnimationStun = false;
    bool isPressJump = false;
    bool reverseKey = false;
    bool isStun = false;
    bool isSlide = false;
    PlayerState playerState = PlayerState::NORMAL;
    Ref<Rigidbody2D> rb;
    Ref<Animator> an;
    Ref<SpriteRenderer> sr;
    // Slot objects by chicken index (0 wink ... 4 teleport), 5 the barrier.
    // The power on a slot is its SlotPower component (slotPower()).
    std::vector<Ref<GameObject>> abilitys;
    int abilityNumber = 0;
    Ref<GameObject> playerAnimObj;
    Ref<GameObject> playerAbility;
    Ref<AudioSource> audioSource;
    Ref<AudioSource> bgAudioSource;
    std::string Audio_playerJump;
    std::string Audio_playerDead;
    std::string Audio_playerWing;
    std::string Audio_playerHeartEat;
    std::string Audio_playerTimeEat;
    Ref<Image> deathScreen;
    Ref<ParticleSystem> featherEffect;
    std::vector<std::string> featherTextures;   // feather picture per chicken index
    Ref<GameObject> CircleCoolTime;
    Ref<Image> CircleValue;
    bool isTeleportAble = true;
    Ref<Component> collisionBlock;              // the item block above, set by the block
    Ref<GameObject> effect_1up;
    Ref<GameObject> timerMinusEffect;           // object carrying the timer change display
    Ref<ADs> ads;
    float coolTime = 0.0f;

    static void describe(TypeBuilder<PlayerController>& t);

    float _speed() const { return speed; }
    void _speed(float value) { speed = value; }
    const std::string& getAudioWing() const { return Audio_playerWing; }

    void PlayerMove(Movetype type);
    void MoveSlide();
    void MoveSlideStop();
    void AnimParametersSet();
    void PlayerAbilitySet();
    void PlayerBarrierSet();
    void PlayerAbilitySet(int number);
    void AbilityKey();
    void PlayerActCoolTimeSet(float timeSec, std::function<void()> action);
    void ActCooltime(float timeSec, std::function<void()> action);
    void PlayerActCoolTimeStop();
    void SetStun(float time);
    void GameOver();
    void FallGameOver();
    void TimeOver();
    void DeathScreen(bool timeOver);
    void GameClear();
    void EffectShow_1up();
    void EffectShow_TimerUp(int timer);

    // The power on a slot (0..5), or null when the slot has no object or no power.
    SlotPower* slotPower(int slot) const;
    // The power on the live slot (playerAbility), or null.
    SlotPower* livePower() const;

    // Slot tests the rest of the game reads: a slot object that is active and
    // whose power is running (isAbilityEnable).
    bool isSlotActive(int slot) const;
    bool isSlotAbilityRunning(int slot) const;
    // The brown chicken's future vision: slot 1 active and running.
    bool isFutureVision() const;

    // The jump force factor: 1 at speed exactly 1, else 0.8 x speed.
    static float jumpFactor(float speed);
    // A walking step rounded to the nearest thousandth (halves to even).
    static float roundStep(float step);

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(const ContactReport& report) override;
    void onContactEnter(const ContactReport& report) override;

private:
    void nextMapStep();
    void moveAlongX(float step);
    bool deathIgnored() const;
    void playDeathSound();
    Task slideSequence();
    Task stunSequence(float time);
    Task coolTimeSequence(float timeSec, std::function<void()> action);
    Task clearSequence();

    float slideInput_ = 0.0f;
    bool slideRunning_ = false;
    SequenceHandle coolTimeHandle_{};
};

}  // namespace hl
