/*
 * Turns a label into one text command measured in canvas units. A world label is converted here,
 * its centre through the view and its lengths by the context's world-to-canvas factor; a canvas
 * label keeps a factor of 1.
 */
#include "platform/view/TextLabel.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/TextCommand.h"
#include "platform/view/TextAnchorField.h"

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

void TextLabel::collectDraws(DrawContext& ctx) {
    if (text.empty()) return;
    const GameObject& o = gameObject();
    const Vec2 lossy = o.lossyScale();
    // Absolute scale keeps a mirrored object from giving a negative box or font size.
    const Vec2 s{std::fabs(lossy.x), std::fabs(lossy.y)};
    Vec2 centre = o.position();
    float k = 1.0f;
    if (worldSpace) {
        centre = ctx.view.worldToCanvas(ctx.placed(centre));
        k = ctx.worldToCanvas;
    }
    TextCommand c;
    c.text = text;
    const float w = boxSize.x * s.x * k, h = boxSize.y * s.y * k;
    // The box grows from its centre: 800 by 100 around (960, 540) at scale 1 starts at (560, 490).
    c.box = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // Letters and outline follow the vertical scale alone, so an object scaled (2, 1) gets a wider
    // box with the same font size.
    c.fontSize = fontSize * s.y * k;
    c.color = color;
    c.anchor = alignment;
    c.wrap = wrap;
    c.outlineColor = outlineColor;
    c.outlineWidth = outlineWidth * s.y * k;
    c.layer = ctx.layers.index(sortingLayer);
    c.order = sortingOrder;
    ctx.list.addText(std::move(c));
}

}  // namespace hl
