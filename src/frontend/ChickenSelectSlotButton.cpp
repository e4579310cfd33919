/*
 * Pressing the Button on this object opens or changes the select screen's panel: awake registers a
 * listener on it, and each press goes through Press to StartPanel with selectIdx.
 */
#include "frontend/ChickenSelectSlotButton.h"

#include "frontend/ChickenSelectScript.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace hl {

void ChickenSelectSlotButton::describe(TypeBuilder<ChickenSelectSlotButton>& t) {
    t.field("script", &ChickenSelectSlotButton::script)
        .field("selectIdx", &ChickenSelectSlotButton::selectIdx)
        .operation("Press", &ChickenSelectSlotButton::Press);
}

void ChickenSelectSlotButton::awake() {
    auto* button = gameObject().getComponent<Button>();
    if (!button) {
        Log::warning("chicken select: '{}' has no Button to press", gameObject().name());
        return;
    }
    // Captures a Ref rather than a raw this, so a press does nothing once the Ref no longer
    // resolves.
    Ref<ChickenSelectSlotButton> self(this);
    button->addListener([self] {
        if (ChickenSelectSlotButton* s = self.get()) s->Press();
    });
}

void ChickenSelectSlotButton::Press() {
    if (ChickenSelectScript* s = script.get()) s->StartPanel(selectIdx);
}

}  // namespace hl
