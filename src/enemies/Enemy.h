#pragma once
// What every enemy of the stages shares: the cat, the weasel, the bat, the
// star spirit and the eagle all stand on this frame.
//
// - The chicken kills an enemy by landing on it: a touch while the chicken is
//   more than kStompAbove higher than the enemy is a stomp (the chicken
//   bounces, the enemy dies where it is); any other touch kills the chicken.
// - A dead enemy stays where it fell, shows its death and stops its
//   sequences. Killed inside the brown chicken's future, it is marked
//   (isFutureDead) and stands up again when the future ends (Reset).
// - Released by an item block it first grows, fades in and rises out of the
//   block (CreateReset), touching nothing until it is out.
// - Dropped into a pit it leaves the stage (FallOut), as the chicken does.
// - The wander sequence sends a standing enemy somewhere new now and then;
//   the ambient sequence meows or purrs when the chicken is near.
//
// A kind says what differs through the virtual hooks below (which touches it
// reacts to, whether the stomp switches its body off, its sounds, its
// sequences) and runs its own physics step.
#include <string>
#include <string_view>
#include <vector>

#include "enemies/EnemyState.h"
#include "platform/core/ComponentDecl.h"
#include "stage/IItemAble.h"
#include "stage/ResetAbleTrap.h"

namespace hl {

class Animator;
class PlayerController;
class Rigidbody2D;
class SpriteRenderer;

class Enemy : public ResetAbleTrap, public IItemAble {
public:
    // A touch is a stomp when the chicken is strictly higher than this above the enemy.
    static constexpr float kStompAbove = 0.2f;
    // The chicken's bounce off a stomped enemy.
    static constexpr Vec2 kStompBounce{0.0f, 5.0f};
    // The ground probes sit this far below the enemy's centre.
    static constexpr float kProbeBelow = 0.4f;
    // The ambient sounds: heard when the chicken is this near, then a pause of
    // a whole number of seconds from kAmbientPauseMin to kAmbientPauseMax.
    static constexpr float kAmbientReach = 10.0f;
    static constexpr int kAmbientPauseMin = 5;
    static constexpr int kAmbientPauseMax = 14;
    // Out of an item block: grown, faded in and risen in this long, this high.
    static constexpr float kAppearSeconds = 0.5f;
    static constexpr float kRiseOutOfBlock = 1.0f;
    static constexpr float kRiseOutOfBrick = 0.5f;
    static constexpr float kSoundVolume = 1.0f;

    // State names the enemies' animation controllers share.
    static constexpr std::string_view kIdleState = "Enemy_Idle";
    static constexpr std::string_view kWalkState = "Enemy_Walk";
    static constexpr std::string_view kMoveState = "Enemy_Move";
    static constexpr std::string_view kAttackState = "Enemy_Attack";
    static constexpr std::string_view kAttackReadyState = "Enemy_AttackReady";
    static constexpr std::string_view kAttackDelayState = "Enemy_AttackDelay";
    static constexpr std::string_view kDeathState = "Enemy_Death";
    static constexpr std::string_view kDeathGroundState = "Enemy_DeathGround";

    Ref<SpriteRenderer> spriteRenderer;  // flipped = facing left
    Ref<Animator> animator;
    Ref<Rigidbody2D> rb;
    EnemyState state = EnemyState::Idle;
    Ref<GameObject> target;              // the chicken, taken before the first frame
    bool isDie = false;
    bool isFutureDead = false;           // killed while the future ran: Reset revives it
    bool isAppearing = false;            // coming out of an item block: inert and untouchable

    static void describe(TypeBuilder<Enemy>& t);

    // The revival when a future ends: an enemy killed inside it stands up
    // where it fell, in Idle, and takes up its sequences again.
    void Reset() override;
    // The appearance out of an item block of that kind.
    void CreateReset(ItemBlockType type) override;

    bool isDead() const { return isDie || state == EnemyState::Die; }
    // The chicken's world position (or the enemy's own when there is none).
    Vec2 targetPosition() const;
    float distanceToTarget() const;

    void awake() override;
    void start() override;
    void onContactEnter(const ContactReport& report) override;
    void onTriggerEnter(const ContactReport& report) override;

protected:
    // --- what a kind says about itself
    // Its timed sequences, started before the first frame.
    virtual void startSequences() = 0;
    // Those restarted by the revival (by default the same).
    virtual void startRevivedSequences() { startSequences(); }
    virtual std::string_view revivedIdleState() const { return kIdleState; }
    // Anything else the revival frees (the weasel's leap).
    virtual void onRevived() {}
    // Touches by trigger (star spirit, eagle) instead of solid contact.
    virtual bool touchesByTrigger() const { return false; }
    // Ignores a chicken that is already dead.
    virtual bool ignoresDeadPlayer() const { return false; }
    // Whether the stomp switches the body off at once (else it falls and lands first).
    virtual bool bodyOffAtStomp() const { return true; }
    // Whether a touch from above counts as a stomp now (the star spirit's dash does not).
    virtual bool canBeStomped() const { return true; }
    // A touch of the already dead enemy; true when the kind dealt with it.
    virtual bool touchedWhileDead() { return false; }
    // Extra business of the stomp, just before its sounds.
    virtual void onStomped() {}
    virtual const std::string& deathSound() const = 0;
    // A dead body that lands on the ground switches its body off.
    virtual bool landsWhenDead() const { return true; }
    virtual void onDeadBodyLanded() {}
    // Out of the item block and touchable again.
    virtual void onAppeared() {}
    // The wander sequence's turn for a standing enemy.
    virtual std::string_view wanderState() const { return kWalkState; }
    virtual void pickWanderTarget() {}
    virtual double wanderPauseSeconds();

    // --- the shared rules
    // The chicken touched the enemy: stomp or kill by the rule above.
    void touchedByPlayer(PlayerController& player);
    void Stomp(PlayerController& player);
    // Dropped into a pit (the falling zone): gone from the stage for good.
    void FallOut();
    void setBody(bool on);
    bool bodyIsOn() const;
    // Plays an animation state unless it already plays.
    void playState(std::string_view name);
    static void playSound(const std::string& clip);
    static bool groundInCircle(Vec2 center, float radius);
    static bool groundInBox(Vec2 center, Vec2 size);
    float stepSeconds() const;
    int randomRange(int minInclusive, int maxExclusive);
    float randomRange(float minInclusive, float maxInclusive);
    void faceLeft(bool left);
    bool facingLeft() const;

    // The enemy's own sequences, kept so the revival can start them afresh.
    void runSequence(Task task);
    void stopEnemySequences();
    // The wander sequence (CheckState) and the ambient sounds (PlaySFX).
    Task CheckState();
    Task PlaySFX();

private:
    void takeParts();
    void appeared();

    std::vector<SequenceHandle> sequences_;
};

}  // namespace hl
