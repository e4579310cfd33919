#include "platform/view/TextLabel.h"

namespace hl {

void TextLabel::describe(TypeBuilder<TextLabel>& t) {
    t.field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("color", &TextLabel::color)
        .field("alignment", &TextLabel::alignment)
        .field("boxSize", &TextLabel::boxSize)
        .field("wrap", &TextLabel::wrap)
        .field("outlineColor", &TextLabel::outlineColor)
        .field("outlineWidth", &TextLabel::outlineWidth)
        .field("sortingLayer", &TextLabel::sortingLayer)
        .field("sortingOrder", &TextLabel::sortingOrder)
        .field("worldSpace", &TextLabel::worldSpace);
}

}  // namespace hl
