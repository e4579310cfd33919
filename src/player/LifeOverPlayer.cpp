/*
 * Offers two operations by name: one starts the figure's animation, the other passes a chapter
 * restart to the GameManager if there is one.
 */
#include "player/LifeOverPlayer.h"

#include "flow/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"

namespace hl {

void LifeOverPlayer::describe(TypeBuilder<LifeOverPlayer>& t) {
    t.runtimeField("aniStart", &LifeOverPlayer::aniStart);
    t.operation("PlayAwakeAni", &LifeOverPlayer::PlayAwakeAni).operation("ChapterAgain", &LifeOverPlayer::ChapterAgain);
}

void LifeOverPlayer::awake() { ani = gameObject().getComponent<Animator>(); }

void LifeOverPlayer::PlayAwakeAni() {
    if (aniStart) return;
    // Set even without an Animator; while it stays true, further calls do not restart the
    // animation.
    aniStart = true;
    if (ani) ani->play("LifeOverPlayer_Awake&Run");
}

void LifeOverPlayer::ChapterAgain() {
    if (GameManager::Instance) GameManager::Instance->ChapterAgain();
}

}  // namespace hl
