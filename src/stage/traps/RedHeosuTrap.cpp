/*
 * The first contact with the player raises isTrigger, plays the toppling state with its sound and
 * passes the trap's position and the body stored by start to trapPlayer::catchAt. Further contacts
 * return early until Reset lowers the flag and plays the idle state.
 */
#include "stage/traps/RedHeosuTrap.h"

#include "flow/Game.h"
#include "flow/GameManager.h"
#include "flow/GameTags.h"
#include "flow/SoundDatas.h"
#include "platform/anim/Animator.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "stage/traps/TrapPlayer.h"

namespace hl {

void RedHeosuTrap::describe(TypeBuilder<RedHeosuTrap>& t) {
    t.runtimeField("playerRb", &RedHeosuTrap::playerRb)
        .runtimeField("isTrigger", &RedHeosuTrap::isTrigger)
        .runtimeField("animator", &RedHeosuTrap::animator);
}

void RedHeosuTrap::awake() { animator.reset(gameObject().getComponentInChildren<Animator>(true)); }

void RedHeosuTrap::start() {
    if (GameManager::Instance) playerRb.reset(trapPlayer::body());
}

void RedHeosuTrap::onTriggerEnter(const ContactReport& report) {
    if (report.otherTag() != tag::Player || isTrigger) return;
    isTrigger = true;
    // The animator is optional: without one the trap still sounds and catches, only nothing is
    // seen to topple.
    if (Animator* a = animator.get()) a->play(kTriggerState);
    Game::playSound(Game::sounds().Audio_HeosuFall, kFallVolume);
    trapPlayer::catchAt(gameObject().position(), playerRb.get());
}

void RedHeosuTrap::Reset() {
    isTrigger = false;
    if (Animator* a = animator.get()) a->play(kIdleState);
}

}  // namespace hl
