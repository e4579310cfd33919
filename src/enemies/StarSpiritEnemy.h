#pragma once
// The mountain's star spirit: it hovers where it is until the chicken comes
// strictly within checkAttackDist, then winds up for kWindUpSeconds facing
// where the chicken is at that moment, dashes attackDist along that line in
// attackSpeedForSeconds, and rests attackDelay seconds before it may wind up
// again.
//
// It touches by overlap (a trigger). Landing on it is a stomp except during
// the dash, when any touch kills the chicken. Stomped during the wind-up it
// never dashes. Stood up again after a future it drifts ("Enemy_Move") and
// is ready at once.
#include "enemies/Enemy.h"

namespace hl {

class StarSpiritEnemy : public Enemy {
public:
    static constexpr double kWindUpSeconds = 0.4;
    // The pause after the dash's move before it turns back.
    static constexpr double kAfterDashSeconds = 0.1;
    static constexpr double kWanderPauseSeconds = 2.0;

    float checkAttackDist = 5.0f;
    Vec2 attackDirection{};  // normalised, fixed at the wind-up
    bool canAttack = true;
    bool isAttacking = false;  // the dash is under way: no stomp
    float attackDist = 5.0f;
    float attackSpeedForSeconds = 1.0f;
    float attackDelay = 1.0f;

    static void describe(TypeBuilder<StarSpiritEnemy>& t);

    // Winding up: started and not yet dashing.
    bool isWindingUp() const { return windingUp_; }
    // Resting after a dash, not yet ready again.
    bool isResting() const { return !canAttack && !windingUp_ && !isAttacking; }

    void fixedUpdate() override;

protected:
    void startSequences() override;
    void startRevivedSequences() override;
    void onRevived() override;
    bool touchesByTrigger() const override { return true; }
    bool ignoresDeadPlayer() const override { return true; }
    bool canBeStomped() const override { return !isAttacking; }
    bool landsWhenDead() const override { return false; }
    const std::string& deathSound() const override;
    std::string_view wanderState() const override { return kMoveState; }
    double wanderPauseSeconds() override { return kWanderPauseSeconds; }

    // The wind-up, then the dash and the rest.
    Task AttackReady();
    Task Attack();

private:
    void faceAlong(Vec2 direction) { faceLeft(direction.x < 0.0f); }

    bool windingUp_ = false;
};

}  // namespace hl
