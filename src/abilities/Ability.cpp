/*
 * Keeps a power's cooldown as a remaining time worked out from the game clock, and shows it on a
 * button icon and ring found in the scene. The start, onEnable and update hooks here just forward
 * to the protected Ability steps, so a power that overrides a hook calls the matching step itself.
 * StartCooldown sets the pair of values AbilityUpdate counts with, and that step also feeds the
 * ring and isReady. DeniedAbility answers a press that a power turns down.
 */
#include "abilities/Ability.h"

#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Image.h"

namespace hl {

void Ability::describe(TypeBuilder<Ability>& t) {
    t.field("abilityBtn", &Ability::abilityBtn)
        .field("abilityCooldownCircle", &Ability::abilityCooldownCircle)
        .field("abilityBtnSpr", &Ability::abilityBtnSpr)
        .field("abilityCooldown", &Ability::abilityCooldown)
        .runtimeField("abilityCurrentCoolDownTime", &Ability::abilityCurrentCoolDownTime)
        .runtimeField("abilityCurrentCoolDown", &Ability::abilityCurrentCoolDown)
        .field("audioSource", &Ability::audioSource)
        .field("Audio_deniedAbility", &Ability::Audio_deniedAbility)
        .runtimeField("isReady", &Ability::isReady)
        .runtimeField("isAbilityEnable", &Ability::isAbilityEnable);
    t.operation("OnAbility", &Ability::OnAbility)
        .operation("StartCooldown", &Ability::StartCooldown)
        .operation("DeniedAbility", &Ability::DeniedAbility);
}

void Ability::awake() { findButton(); }
void Ability::start() { AbilityStart(); }
void Ability::onEnable() { AbilityEnable(); }
void Ability::update() { AbilityUpdate(); }

// Runs from awake and again on enabling, so a button missing the first time is looked up again.
// References already set are kept and spare the scene search.
void Ability::findButton() {
    if (!audioSource) audioSource = gameObject().getComponent<AudioSource>();
    if (abilityBtn && abilityCooldownCircle) return;
    Scene& scene = engine().scene();
    if (!abilityBtn)
        if (GameObject* icon = scene.find(kAbilityIconName, true)) abilityBtn = icon->getComponent<Image>();
    if (!abilityCooldownCircle)
        if (GameObject* ring = scene.find(kCooldownCircleName, true))
            abilityCooldownCircle = ring->getComponent<Image>();
}

void Ability::AbilityStart() {
    // Before the first chicken choice every power comes back after 3 s, and the
    // first of those counts from the start of play.
    if (SceneController::targetMapId == 0) {
        abilityCooldown = kCooldownOnTutorial;
        abilityCurrentCoolDown = kCooldownOnTutorial;
    }
}

void Ability::AbilityEnable() {
    findButton();
    if (Image* button = abilityBtn.get(); button && !abilityBtnSpr.empty()) button->setSprite(abilityBtnSpr);
}

void Ability::AbilityUpdate() {
    // The ring shows what was left at the end of the previous frame.
    if (Image* ring = abilityCooldownCircle.get())
        ring->setFillAmount(abilityCooldown > 0.0f ? abilityCurrentCoolDown / abilityCooldown : 0.0f);
    // With a 30 s cooldown begun at 100, game time 112.5 leaves 17.5. The last step may land just
    // below zero and then stays there, so readiness is tested with <= 0.
    if (abilityCurrentCoolDown > 0.0f)
        abilityCurrentCoolDown = abilityCooldown - (gameTime() - abilityCurrentCoolDownTime);
    isReady = abilityCurrentCoolDown <= 0.0f;
}

float Ability::gameTime() const { return static_cast<float>(engine().clock().time()); }

void Ability::StartCooldown() {
    // Both values are needed: a remainder above zero makes AbilityUpdate count, and the start time
    // is what it counts from.
    abilityCurrentCoolDown = abilityCooldown;
    abilityCurrentCoolDownTime = gameTime();
}

void Ability::DeniedAbility() {
    if (GameManager* gm = GameManager::Instance) gm->SetAudio(audioSource.get(), Audio_deniedAbility, 0.5f, false);
    Image* ring = abilityCooldownCircle.get();
    if (!ring) return;
    // Finishes a flash still running, so that its later steps do not overwrite the new red.
    tweens::completeAll(&ring->gameObject());
    ring->setColor({1.0f, 0.0f, 0.0f, 1.0f});
    tweens::propertyTo(ring, &Image::color, &Image::setColor, ringRestColor(), 0.5f);
}

}  // namespace hl
