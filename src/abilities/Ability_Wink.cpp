/*
 * Sends one trigger to two animators, the chicken's own and the face drawn over it, so that both
 * pictures wink together, with two sounds and a particle burst. start() finds the chicken's
 * animator when data gives none, update() keeps the face turned the chicken's way, and OnAbility()
 * either winks or, during the cooldown, passes the press to DeniedAbility().
 */
#include "abilities/Ability_Wink.h"

#include <cmath>

#include "flow/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/sound/AudioSource.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerController.h"

namespace hl {

void Ability_Wink::describe(TypeBuilder<Ability_Wink>& t) {
    t.field("effect", &Ability_Wink::effect)
        .field("Audio_playerWink", &Ability_Wink::Audio_playerWink)
        .field("Audio_playerWink2", &Ability_Wink::Audio_playerWink2)
        .field("playerAnimation", &Ability_Wink::playerAnimation)
        .field("winkFace", &Ability_Wink::winkFace);
}

void Ability_Wink::start() {
    AbilityStart();
    // An animator set in data is kept; the search below only fills an empty slot.
    if (playerAnimation) return;
    // The chicken's animated sprite carries PlayerAnimation; the slot sits
    // under the player that owns it.
    if (auto* player = gameObject().getComponentInParent<PlayerController>())
        if (auto* anim = player->gameObject().getComponentInChildren<PlayerAnimation>(true))
            playerAnimation = anim->gameObject().getComponent<Animator>();
}

void Ability_Wink::onEnable() { AbilityEnable(); }

void Ability_Wink::update() {
    AbilityUpdate();
    // The face is drawn for a chicken looking right; it turns with the chicken.
    if (!winkFace || !playerAnimation) return;
    auto* chicken = playerAnimation->gameObject().getComponent<SpriteRenderer>();
    if (!chicken) return;
    GameObject& face = winkFace->gameObject();
    Vec2 scale = face.localScale();
    // Only the sign of x changes. Taking the absolute value first means a face scaled 0.8 goes to
    // -0.8 and back, and repeated frames never flip it twice.
    float x = chicken->flipX ? -std::fabs(scale.x) : std::fabs(scale.x);
    if (x != scale.x) face.setLocalScale({x, scale.y});
}

void Ability_Wink::OnAbility() {
    // A press during the cooldown returns before StartCooldown(), so it does not begin the wait
    // again.
    if (abilityCurrentCoolDown > 0.0f) {
        DeniedAbility();
        return;
    }
    StartCooldown();
    if (Animator* chicken = playerAnimation.get()) chicken->setTrigger(kWinkTrigger);
    if (Animator* face = winkFace.get()) face->setTrigger(kWinkTrigger);
    if (GameManager* gm = GameManager::Instance) {
        gm->SetAudio(audioSource.get(), Audio_playerWink, 0.6f, false);
        gm->SetAudioImmediate(audioSource.get(), Audio_playerWink2, 0.6f, false);
    }
    if (ParticleSystem* burst = effect.get()) burst->play();
}

}  // namespace hl
