/*
 * Lets two operations switch a bubble between root motion, where its animation moves it, and a
 * fixed local position.
 */
#include "abilities/Ability1_SleepBubble.h"

#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace hl {

void Ability1_SleepBubble::describe(TypeBuilder<Ability1_SleepBubble>& t) {
    t.field("animator", &Ability1_SleepBubble::animator);
    t.operation("BubbleAwake", &Ability1_SleepBubble::BubbleAwake)
        .operation("BubbleIdle", &Ability1_SleepBubble::BubbleIdle);
}

void Ability1_SleepBubble::awake() {
    if (!animator) animator = gameObject().getComponent<Animator>();
}

void Ability1_SleepBubble::BubbleAwake() {
    // Root motion goes off before the bubble is placed, so that the clip does not carry it away
    // from kAwakePosition.
    if (Animator* a = animator.get()) a->applyRootMotion = false;
    gameObject().setLocalPosition(kAwakePosition);
}

void Ability1_SleepBubble::BubbleIdle() {
    if (Animator* a = animator.get()) a->applyRootMotion = true;
}

}  // namespace hl
