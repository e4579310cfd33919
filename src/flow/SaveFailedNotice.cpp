/*
 * Writes one of two texts into the caption and switches the banner on. Either reference may be
 * unset; the other is still handled.
 */
#include "flow/SaveFailedNotice.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"

namespace hl {

void SaveFailedNotice::describe(TypeBuilder<SaveFailedNotice>& t) {
    t.field("banner", &SaveFailedNotice::banner)
        .field("caption", &SaveFailedNotice::caption)
        .field("cannotReadText", &SaveFailedNotice::cannotReadText)
        .field("cannotSaveText", &SaveFailedNotice::cannotSaveText);
}

void SaveFailedNotice::show(bool cannotRead) {
    // Set before the banner is switched on, so its pop starts with the right words.
    if (UiText* text = caption.get()) text->text = cannotRead ? cannotReadText : cannotSaveText;
    if (GameObject* b = banner.get()) {
        b->setActive(false);  // a second show starts the pop and the timer again
        b->setActive(true);
    }
}

}  // namespace hl
