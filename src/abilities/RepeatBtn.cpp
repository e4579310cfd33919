#include "abilities/RepeatBtn.h"

#include "abilities/Ability.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"

namespace hl {

void RepeatBtn::describe(TypeBuilder<RepeatBtn>& t) {
    t.field("image", &RepeatBtn::image).field("repeatBtnImage", &RepeatBtn::repeatBtnImage);
}

void RepeatBtn::start() {
    if (!image) image = gameObject().getComponent<Image>();
    // The button lives in the stage's controls, the overlay in the player's
    // prefab: a prefab cannot point across, so the icon is found by name.
    if (!repeatBtnImage)
        if (GameObject* icon = engine().scene().find(Ability::kAbilityIconName, true))
            repeatBtnImage = icon->getComponent<Image>();
}

void RepeatBtn::update() {
    Image* own = image.get();
    Image* source = repeatBtnImage.get();
    if (!own || !source || own == source) return;
    if (own->sprite != source->sprite) own->setSprite(source->sprite);
}

}  // namespace hl
