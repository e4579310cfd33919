/*
 * Runs the attack as two chained coroutines. fixedUpdate starts AttackReady when the target is
 * near and canAttack is set; AttackReady clears that flag, waits and hands over to Attack, which
 * dashes, rests and sets it again. onRevived resets the flags and the rotation, because death can
 * end the cycle halfway.
 */
#include "enemies/StarSpiritEnemy.h"

#include <cmath>

#include "flow/Game.h"
#include "flow/SoundDatas.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/motion/Tweens.h"

namespace hl {

void StarSpiritEnemy::describe(TypeBuilder<StarSpiritEnemy>& t) {
    t.field("checkAttackDist", &StarSpiritEnemy::checkAttackDist)
        .runtimeField("attackDirection", &StarSpiritEnemy::attackDirection)
        .runtimeField("canAttack", &StarSpiritEnemy::canAttack)
        .runtimeField("isAttacking", &StarSpiritEnemy::isAttacking)
        .field("attackDist", &StarSpiritEnemy::attackDist)
        .field("attackSpeedForSeconds", &StarSpiritEnemy::attackSpeedForSeconds)
        .field("attackDelay", &StarSpiritEnemy::attackDelay);
}

// Before the first frame only the ambient sounds; it drifts only once revived.
void StarSpiritEnemy::startSequences() { runSequence(PlaySFX()); }

void StarSpiritEnemy::startRevivedSequences() {
    runSequence(CheckState());
    runSequence(PlaySFX());
}

void StarSpiritEnemy::fixedUpdate() {
    if (isDie || isAppearing) return;
    if (distanceToTarget() < checkAttackDist && canAttack) runSequence(AttackReady());
}

Task StarSpiritEnemy::AttackReady() {
    const Vec2 at = gameObject().position();
    attackDirection = (targetPosition() - at).normalized();
    faceAlong(attackDirection);
    // Cleared before the first wait, since fixedUpdate starts a wind-up on each step that finds it
    // true.
    canAttack = false;
    windingUp_ = true;
    playState(kAttackReadyState);
    co_await WaitSeconds{kWindUpSeconds};
    windingUp_ = false;
    runSequence(Attack());
}

Task StarSpiritEnemy::Attack() {
    // Stomped while winding up: it never dashes.
    if (state == EnemyState::Die) co_return;
    GameObject* self = &gameObject();
    isAttacking = true;
    playState(kAttackState);
    playSound(Game::sounds().Audio_StarSpirit_Rusing);
    // The picture points along the dash instead of being mirrored.
    faceLeft(false);
    // Straight down, (0, -1), gives -90 degrees; straight left gives 180, which turns the picture
    // over.
    self->setRotation(std::atan2(attackDirection.y, attackDirection.x) * kRadToDeg);
    // The length does not depend on the target's distance: with attackDist 5 and a target 2 away,
    // the dash ends 3 beyond it.
    tweens::moveTo(self, self->position() + attackDirection * attackDist, attackSpeedForSeconds);
    // isAttacking stays true through the extra 0.1 s too. With the defaults the wait is 1.1 s, and
    // a full cycle takes 0.4 + 1.1 + 1.0 = 2.5 s.
    co_await WaitSeconds{static_cast<double>(attackSpeedForSeconds) + kAfterDashSeconds};

    isAttacking = false;
    playState(kIdleState);
    self->setRotation(0.0f);
    faceAlong(attackDirection);
    co_await WaitSeconds{static_cast<double>(attackDelay)};
    canAttack = true;
}

void StarSpiritEnemy::onRevived() {
    // A spirit killed during the wind-up leaves Attack early with canAttack still false; without
    // this it would never attack again.
    canAttack = true;
    isAttacking = false;
    windingUp_ = false;
    gameObject().setRotation(0.0f);
}

const std::string& StarSpiritEnemy::deathSound() const { return Game::sounds().Audio_StarSpirit_Die; }

}  // namespace hl
