/*
 * Draws a texture across the widget's whole rectangle as one canvas quad, passing uvRect on
 * unchanged. An empty name or an absent sprite library leaves the sprite null, and the quad is
 * still added with its colour.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/UvRectCodec.h"

namespace hl {

void RawImage::describe(TypeBuilder<RawImage>& t) {
    t.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}

void RawImage::appendDraw(const UiDrawContext& ctx) const {
    QuadCommand q;
    q.sprite = (ctx.sprites && !texture.empty()) ? ctx.sprites->find(texture) : nullptr;
    q.rect = ctx.rect;
    q.uvRect = uvRect;
    q.color = drawColor(ctx.alpha);
    q.layer = ctx.layer;
    q.order = ctx.order;
    q.space = DrawSpace::Canvas;
    ctx.list->addQuad(q);
}

}  // namespace hl
