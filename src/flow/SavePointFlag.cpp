/*
 * Records where the next attempt begins when the player touches the flag, and lights the flag. The
 * record is kept in SceneController's static members, so it outlasts this object: when the stage
 * is built again, start reads it and shows the flag lit. While a save point is recorded, touching
 * any flag does nothing.
 */
#include "flow/SavePointFlag.h"

#include "flow/GameManager.h"
#include "flow/GameTags.h"
#include "flow/ObjectManager.h"
#include "flow/SceneController.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"

namespace hl {

void SavePointFlag::describe(TypeBuilder<SavePointFlag>& t) { t.field("animator", &SavePointFlag::animator); }

void SavePointFlag::awake() {
    // The flag's picture may hang on a child so that the object itself sits where the chicken respawns.
    Animator* own = gameObject().getComponent<Animator>();
    // An animator on the object itself wins; the child is searched only when there is none.
    animator.reset(own ? own : gameObject().getComponentInChildren<Animator>());
}

void SavePointFlag::start() {
    if (SceneController::isSavePointChecked && animator) animator->play(kLitState);
}

void SavePointFlag::onTriggerEnter(const ContactReport& other) {
    if (SceneController::isSavePointChecked || other.otherTag() != tag::Player) return;
    GameManager* gm = GameManager::Instance;
    PlayerController* player = gm ? gm->player.get() : nullptr;
    // A dead chicken's body may still touch the flag, and that must not count.
    if (!player || player->playerState == PlayerState::DEAD) return;
    // Inside the brown chicken's future everything is a rehearsal.
    if (player->isFutureVision()) return;

    ObjectManager::PlaySound(player->Audio_playerHeartEat, 1.0f, true);
    ObjectManager::PlaySound(player->Audio_playerTimeEat, 1.0f, true);
    if (GameObject* effect = gm->savePointEffect.get()) effect->setActive(true);
    if (GameObject* text = gm->savePointEffectTxt.get()) text->setActive(true);
    SceneController::isSavePointChecked = true;
    SceneController::savePointPos = gameObject().position();
    // Lights this flag only; the others read the record in their own start.
    if (animator) animator->play(kLitState);
}

}  // namespace hl
