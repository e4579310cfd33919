#pragma once
// The mountain eagle: it flies at a fixed height and keeps near the chicken.
// Every kWanderPauseSeconds a standing eagle picks a point within kAimWithout
// (kAimWithRock while it carries a rock) of the chicken's x and flies there,
// faster the further it has to go; an eagle left more than kLeash behind the
// chicken picks again at once.
//
// Its rock: kFirstRockSeconds after its first frame, then every 10 to 12 s,
// an eagle with no rock dives kDiveDepth, picks one up and climbs back
// (untouchable the whole way: its collider is off). Carrying a rock, it lets
// it fall when it reaches its point; the rock (EaglesRock) shatters on the
// ground, or is lost in a pit, and comes back hidden under the eagle, which
// then has no rock again.
//
// It touches by overlap (a trigger) and dies to a stomp in a burst of
// feathers. Stood up again after a future it takes up its flight and its
// rock fetching both.
#include "enemies/Enemy.h"

namespace hl {

class Collider2D;

class EagleEnemy : public Enemy {
public:
    static constexpr float kArriveWithin = 0.1f;
    static constexpr float kLeash = 7.0f;
    static constexpr float kAimWithRock = 3.0f;
    static constexpr float kAimWithoutRock = 7.0f;
    // Never slower than this gap's worth of speed, however close it is.
    static constexpr float kSlowestGap = 2.0f;
    static constexpr double kWanderPauseSeconds = 2.0;
    static constexpr double kFirstRockSeconds = 5.0;
    static constexpr float kRockCheckMinSeconds = 10.0f;
    static constexpr float kRockCheckMaxSeconds = 12.0f;
    static constexpr float kDiveDepth = 7.0f;
    // Each half of the dive waits this much longer than its move.
    static constexpr double kDiveSettleSeconds = 0.1;

    static constexpr std::string_view kIdleRockState = "Enemy_Idle_R";
    static constexpr std::string_view kMoveRockState = "Enemy_Move_R";
    static constexpr std::string_view kDownState = "Enemy_Down";

    float enemySpeed = 0.0f;  // speed factor of the flight
    float targetX = 0.0f;
    bool havingRock = false;  // from the pick-up until the rock has come back
    bool firstRock = true;    // the first wait for a rock is the short one
    Ref<GameObject> rockObj;  // the rock, a child, inactive while not carried
    float reloadRockDelay = 1.0f;

    static void describe(TypeBuilder<EagleEnemy>& t);

    // One flight step toward targetX.
    void Move();
    // Lets the carried rock fall.
    void Attack();
    // The rock has come back: no rock any more.
    void RockisReset() { havingRock = false; }

    bool isDiving() const { return diving_; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;

protected:
    void startSequences() override;
    std::string_view revivedIdleState() const override { return havingRock ? kIdleRockState : kIdleState; }
    bool touchesByTrigger() const override { return true; }
    bool ignoresDeadPlayer() const override { return true; }
    bool landsWhenDead() const override { return false; }
    void onStomped() override;
    const std::string& deathSound() const override;
    std::string_view wanderState() const override { return havingRock ? kMoveRockState : kMoveState; }
    void pickWanderTarget() override;
    double wanderPauseSeconds() override { return kWanderPauseSeconds; }

    // The wait for a rock (ReroadRockDelay) and the dive for it (AttackReload).
    Task ReroadRockDelay();
    Task AttackReload();

private:
    float aimReach() const { return havingRock ? kAimWithRock : kAimWithoutRock; }
    void setTouchable(bool on);

    Ref<Collider2D> box_;
    bool diving_ = false;
};

}  // namespace hl
