#pragma once
// The forest weasel: wanders between its markers like the cat, but when the
// chicken comes within chaseDist it runs after it along paths from the path
// finder, and within attackDist it crouches, growls and leaps at it.
//
// The leap: free (canAnything) -> wind-up (1 s, "Enemy_Attack") -> the push
// (Attack) -> airborne (isAttacking) -> landed, stopped ("Enemy_AttackDelay")
// -> free again attackDelay seconds later. A push that never lifts it off
// the ground (a wall in the way) counts as landed 0.2 s later (AttackCancel).
// While not free it neither walks nor chases.
//
// The weasel boss releases weasels at set speeds (EnemySpeedChange,
// EnemyJumpSpeedChange).
#include "enemies/EnemyPath.h"
#include "enemies/GroundEnemy.h"

namespace hl {

struct PathResult;

class WeaselEnemy : public GroundEnemy {
public:
    static constexpr Vec2 kProbeSize{2.0f, 0.5f};
    static constexpr float kWallReach = 2.0f;
    static constexpr double kWindUpSeconds = 1.0;
    static constexpr double kCancelAfterSeconds = 0.2;
    // The leap's pushes are power x this, applied for one physics step.
    static constexpr float kLeapForcePerPower = 100.0f;

    bool isAttacking = false;
    bool canAnything = true;
    float attackDelay = 1.0f;
    float attackDist = 50.0f;
    float attackHorizonJumpPower = 5.0f;
    float attackVerticalJumpPower = 5.0f;
    float chaseDist = 50.0f;
    float pathUpdateSeconds = 0.5f;
    float nextWayPointDist = 3.0f;
    float jumpNodeHeightRequirement = 0.8f;
    bool followEnabled = true;
    bool jumpEnabled = true;
    bool directionLookEnabled = true;
    EnemyPath path;

    static void describe(TypeBuilder<WeaselEnemy>& t);

    void AttackReady();
    void Attack();
    void AttackDelay();
    void AttackCancel();
    void UpdatePath();
    void OnPathComplete(const PathResult& p);
    void EnemySpeedChange(float value) { enemySpeed = value; }
    void EnemyJumpSpeedChange(float value) { jumpSpeed = value; }

    void start() override;
    void fixedUpdate() override;

protected:
    float wallReach() const override { return kWallReach; }
    // Mid-leap, or stomped in the air, it comes down first.
    bool bodyOffAtStomp() const override { return isGround && canAnything; }
    bool touchedWhileDead() override;
    const std::string& deathSound() const override;
    void onRevived() override;

private:
    void followPath();
    void landed();
};

}  // namespace hl
