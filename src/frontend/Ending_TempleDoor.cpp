/*
 * Turns the first contact with a collider tagged as the player into a single change to the
 * "TextCutScenes" scene. onTriggerEnter quiets and locks the stage first, then passes the save and
 * the scene change to the game manager's fade as a callback. The ending flag saved there is what
 * IntroCutScene reads in awake to play an ending in place of the intro.
 */
#include "frontend/Ending_TempleDoor.h"

#include "flow/GameManager.h"
#include "flow/GameTags.h"
#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/motion/Tweens.h"
#include "platform/prefs/Preferences.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "player/PlayerController.h"

namespace hl {

void Ending_TempleDoor::describe(TypeBuilder<Ending_TempleDoor>& t) {
    t.field("mobileControllerGroup", &Ending_TempleDoor::mobileControllerGroup)
        .runtimeField("isTrigger", &Ending_TempleDoor::isTrigger);
}

void Ending_TempleDoor::onTriggerEnter(const ContactReport& contact) {
    // isTrigger is never reset here, so a second collider or a re-entry during the fade cannot
    // start the ending twice.
    if (isTrigger || contact.otherTag() != tag::Player) return;
    isTrigger = true;

    GameManager* gm = GameManager::Instance;
    if (gm) {
        if (AudioSource* music = gm->bgAudioSource.get()) tweens::volumeTo(music, 0.0f, 2.0f);
    }
    // The collider may sit on a child of the chicken.
    for (GameObject* o = contact.otherObject; o; o = o->parent()) {
        if (auto* player = o->getComponent<PlayerController>()) {
            player->SetStun(10.0f);
            break;
        }
    }
    SceneController::isSavePointChecked = false;
    if (CanvasGroup* controls = mobileControllerGroup.get()) {
        controls->setInteractable(false);
        controls->setBlocksRaycasts(false);
    }

    auto toEnding = [] {
        // Saved before the scene is loaded, because the next scene picks its story from this key.
        Preferences::secure().setBool(SaveKeys::ending, true);
        PoolManager::ResetPool();
        hl::engine().scenes().loadScene("TextCutScenes");
    };
    if (gm)
        gm->FadeInOut(3.0f, 2.0f, 2.0f, toEnding);
    else
        toEnding();  // a stage without its manager still reaches the ending
}

}  // namespace hl
