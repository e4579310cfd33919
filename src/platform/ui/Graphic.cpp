/*
 * Works out the colour a graphic draws with: its own colour times the tint of an enabled Button on
 * the same object, channel by channel, with alpha then multiplied by the group alpha the caller
 * passes in.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace hl {

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

Color Graphic::drawColor(float groupAlpha) const {
    Color c = color;
    if (const Button* b = gameObject().getComponent<Button>(); b && b->enabled()) {
        Color t = b->currentTint();
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    c.a *= groupAlpha;
    return c;
}

}  // namespace hl
