/*
 * Each frame picks one object for the chicken to interact with and shows either the ability button
 * or the interaction button to match. The key is acted on only while something is offered;
 * OnInteraction then decides, and a false result leads to the denied sound and a red flash on the
 * button. isAlreadyChange is the state shared with the objects: it is set here before the object
 * runs, which withdraws the offer until it is cleared again.
 */
#include "flow/InteractionManager.h"

#include <cmath>

#include "flow/GameManager.h"
#include "flow/InteractionObject.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace hl {

namespace {

constexpr float kDeniedVolume = 0.5f;
constexpr float kFlashSeconds = 1.0f;
constexpr Color kRefusedColor{1.0f, 0.0f, 0.0f, 1.0f};

Image* imageOf(GameObject* o) { return o ? o->getComponent<Image>() : nullptr; }

}  // namespace

void InteractionManager::describe(TypeBuilder<InteractionManager>& t) {
    t.field("objects", &InteractionManager::objects)
        .field("player", &InteractionManager::player)
        .field("interactionBtn", &InteractionManager::interactionBtn)
        .field("abilityBtn", &InteractionManager::abilityBtn)
        .field("audioSource", &InteractionManager::audioSource)
        .field("Audio_deniedAbility", &InteractionManager::Audio_deniedAbility);
    t.operation("ButtonChange", &InteractionManager::ButtonChange);
}

// References that are already set win; the unset ones are looked up, by name for the buttons and
// by component for the player.
void InteractionManager::start() {
    Scene& scene = engine().scene();
    if (!abilityBtn) abilityBtn = scene.find(kAbilityBtnName, true);
    if (!interactionBtn) interactionBtn = scene.find(kInteractionBtnName, true);
    if (!player) {
        if (auto* controller = scene.findObjectOfType<PlayerController>(true)) player = &controller->gameObject();
    }
}

void InteractionManager::update() { ButtonChange(); }

// List order decides, not distance: with the player at x 3.0, an object at 3.9 with reach 1.0 wins
// over a later one at 3.1. Height is ignored, and a gap equal to the reach is already too far.
InteractionObject* InteractionManager::offered() const {
    GameObject* p = player.get();
    if (!p) return nullptr;
    const float x = p->position().x;
    for (const Ref<InteractionObject>& ref : objects) {
        InteractionObject* o = ref.get();
        if (!o || o->isAlreadyChange || !o->gameObject().activeInHierarchy()) continue;
        if (std::fabs(o->gameObject().position().x - x) < o->interactionDistance) return o;
    }
    return nullptr;
}

void InteractionManager::ButtonChange() {
    InteractionObject* target = offered();
    if (!target) {
        if (abilityBtn) abilityBtn->setActive(true);
        if (interactionBtn) interactionBtn->setActive(false);
        if (Image* image = imageOf(interactionBtn.get())) image->setColor(Color::white());
        return;
    }
    if (abilityBtn) abilityBtn->setActive(false);
    if (interactionBtn) interactionBtn->setActive(true);

    const PlayerInput* input = PlayerInput::Instance;
    if (!input || !input->KeyInteraction) return;
    // Set before the call, so that OnInteraction can clear it again to stay on offer.
    target->isAlreadyChange = true;
    if (auto* controller = player ? player->getComponent<PlayerController>() : nullptr) controller->speed = 1.0f;
    if (!target->OnInteraction()) refuse();
}

void InteractionManager::refuse() {
    // Without a GameManager the refusal makes no sound but still flashes.
    if (GameManager* gm = GameManager::Instance) gm->SetAudio(audioSource.get(), Audio_deniedAbility, kDeniedVolume, false);
    Image* image = imageOf(interactionBtn.get());
    if (!image) return;
    // A second refusal restarts the flash from full red.
    tweens::completeAll(&image->gameObject());
    image->setColor(kRefusedColor);
    tweens::propertyTo(image, &Image::color, &Image::setColor, Color::white(), kFlashSeconds);
}

}  // namespace hl
