#include "player/SleepingPlayer.h"

#include "flow/GameManager.h"
#include "flow/GameTags.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "player/PlayerDeath.h"

namespace hl {

void SleepingPlayer::describe(TypeBuilder<SleepingPlayer>& t) {
    t.field("bubbleAnimator", &SleepingPlayer::bubbleAnimator);
    t.operation("PlayerDeadAnimEnd", &SleepingPlayer::PlayerDeadAnimEnd)
        .operation("BubbleAwake", &SleepingPlayer::BubbleAwake);
}

void SleepingPlayer::awake() { animator = gameObject().getComponent<Animator>(); }

void SleepingPlayer::touched(const ContactReport& report) {
    if (report.otherTag() == tag::Deadable && animator) animator->setTrigger("DeadT");
}

void SleepingPlayer::onTriggerEnter(const ContactReport& report) { touched(report); }
void SleepingPlayer::onContactEnter(const ContactReport& report) { touched(report); }

void SleepingPlayer::PlayerDeadAnimEnd() {
    // The same test as the chicken's own death: a count below 0 ends the
    // attempt on the life-over screen instead of reloading with -1 lives.
    if (GameManager* gm = GameManager::Instance) PlayerDeath::spendLife(*gm);
}

void SleepingPlayer::BubbleAwake() {
    if (bubbleAnimator) bubbleAnimator->setTrigger("Awake");
}

}  // namespace hl
