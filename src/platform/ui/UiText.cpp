/*
 * Registers a caption's fields for data and turns the caption into one text command for each draw
 * call.
 */
#include "platform/ui/UiText.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/view/TextAnchorField.h"

namespace hl {

void UiText::describe(TypeBuilder<UiText>& t) {
    t.field("text", &UiText::text)
        .field("fontSize", &UiText::fontSize)
        .field("alignment", &UiText::alignment)
        .field("wrap", &UiText::wrap)
        .field("outlineColor", &UiText::outlineColor)
        .field("outlineWidth", &UiText::outlineWidth);
}

void UiText::appendDraw(const UiDrawContext& ctx) const {
    // An empty caption or a font size of zero or less adds no command.
    if (text.empty() || fontSize <= 0.0f) return;
    TextCommand c;
    c.text = text;
    c.box = ctx.rect;
    c.fontSize = fontSize;
    c.color = drawColor(ctx.alpha);
    c.anchor = alignment;
    c.wrap = wrap;
    c.outlineColor = outlineColor;
    // The outline has its own colour, so the context's alpha is multiplied in here: 0.8 under an
    // alpha of 0.5 gives 0.4.
    c.outlineColor.a *= ctx.alpha;
    c.outlineWidth = outlineWidth;
    c.layer = ctx.layer;
    c.order = ctx.order;
    ctx.list->addText(std::move(c));
}

}  // namespace hl
