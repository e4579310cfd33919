/*
 * Passes animation events on to PlayerController, mostly through the isPressJump and
 * isAnimationStun flags that its movement and wing sound read. awake finds the controller through
 * playerRigid, so without that reference every event returns early.
 */
#include "player/PlayerAnimation.h"

#include "flow/GameManager.h"
#include "platform/core/ComponentRegistry.h"
#include "player/PlayerDeath.h"
#include "platform/anim/Animator.h"
#include "player/SlotPower.h"
#include "player/PlayerController.h"

namespace hl {

void PlayerAnimation::describe(TypeBuilder<PlayerAnimation>& t) {
    t.field("playerRigid", &PlayerAnimation::playerRigid);
    t.operation("ReadyToJump", &PlayerAnimation::ReadyToJump)
        .operation("InGround", &PlayerAnimation::InGround)
        .operation("PlayerStunEventStart", &PlayerAnimation::PlayerStunEventStart)
        .operation("PlayerStunEventEnd", &PlayerAnimation::PlayerStunEventEnd)
        .operation("PlayerDeadAnimEnd", &PlayerAnimation::PlayerDeadAnimEnd);
}

void PlayerAnimation::awake() {
    animator = gameObject().getComponent<Animator>();
    if (playerRigid) playerController = playerRigid->getComponent<PlayerController>();
}

void PlayerAnimation::ReadyToJump() {
    if (!GameManager::Instance || !playerController) return;
    playerController->isPressJump = true;
}

void PlayerAnimation::InGround() {
    if (!GameManager::Instance || !playerController) return;
    if (animator) {
        // PlayerController::AnimParametersSet only turns these two on, so they would stay on after
        // a landing if they were not cleared here.
        animator->setBool("land", false);
        animator->setBool("falling", false);
    }
    playerController->isAnimationStun = false;
    playerController->isPressJump = false;
}

void PlayerAnimation::PlayerStunEventStart() {
    if (!GameManager::Instance || !playerController) return;
    if (animator) {
        animator->setBool("land", false);
        animator->setBool("falling", false);
    }
    // PlayerMove refuses both walking and jumping while this is set. PlayerStunEventEnd, InGround
    // or the end of a rehearsed death lifts it again.
    playerController->isAnimationStun = true;
}

void PlayerAnimation::PlayerStunEventEnd() {
    if (!GameManager::Instance || !playerController) return;
    playerController->isAnimationStun = false;
}

void PlayerAnimation::PlayerDeadAnimEnd() {
    GameManager* gm = GameManager::Instance;
    if (!gm || !playerController) return;
    if (playerController->isFutureVision()) {
        // The death was a rehearsal inside the vision: back to where it began.
        if (SlotPower* foresight = playerController->slotPower(PlayerController::kFutureSlot)) foresight->ResetPlayer();
        // The stun is lifted and the idle state forced so the chicken can act again without a
        // reload, and no life is spent on this path.
        playerController->isAnimationStun = false;
        if (animator) animator->play("Player_Idle");
        return;
    }
    PlayerDeath::spendLife(*gm);
}

}  // namespace hl
