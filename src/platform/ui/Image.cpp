/*
 * Turns an Image into a single canvas quad. appendDraw looks up the sprite, fits the rectangle
 * through drawRect, lays the animation's offset, scale, rotation and tint over the result, and
 * adds fill or slicing data according to the type.
 */
#include "platform/ui/Image.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/ImageTypeField.h"
#include "platform/ui/RectTransform.h"

namespace hl {

namespace {
// Canvas units per sprite pixel at multiplier 1 for a sprite of 100 pixels per unit.
constexpr float kReferencePixelsPerUnit = 100.0f;
}  // namespace

void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("imageType", &Image::type)  // "type" names the component itself in data
        .field("fillAmount", &Image::fillAmount)
        .field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .field("preserveAspect", &Image::preserveAspect);
}

// Sliced images and degenerate sizes keep the full rect, which also keeps the divisions below away
// from zero. A 200x100 sprite (aspect 2) in a 300x100 rect is too wide, so its width becomes 200;
// pivot.x 0.5 then moves it right by 50.
Rect Image::drawRect(const Rect& rect, const Sprite* s) const {
    if (!preserveAspect || !s || type == ImageType::Sliced || s->pixelSize.x <= 0.0f || s->pixelSize.y <= 0.0f ||
        rect.w <= 0.0f || rect.h <= 0.0f)
        return rect;
    float spriteAspect = s->pixelSize.x / s->pixelSize.y;
    Vec2 size{rect.w, rect.h};
    if (rect.w / rect.h > spriteAspect) size.x = rect.h * spriteAspect;
    else size.y = rect.w / spriteAspect;
    // Shrinks towards the pivot, so a left-pivoted icon stays on the left.
    const Vec2 pivot = [&] {
        const auto* rt = rectTransform();
        return rt ? rt->pivot : Vec2{0.5f, 0.5f};
    }();
    return {rect.x + (rect.w - size.x) * pivot.x, rect.y + (rect.h - size.y) * pivot.y, size.x, size.y};
}

void Image::appendDraw(const UiDrawContext& ctx) const {
    const Sprite* s = (ctx.sprites && !sprite.empty()) ? ctx.sprites->find(sprite) : nullptr;
    QuadCommand q;
    q.sprite = s;
    const RectTransform* rt = rectTransform();
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    // The fit comes before the animation, so an animated scale stretches the fitted shape instead
    // of being undone by the aspect rule.
    q.rect = animatedRect(drawRect(ctx.rect, s), pivot);
    q.pivot = pivot;
    q.rotation = animationRotation();
    q.color = tinted(drawColor(ctx.alpha));
    q.layer = ctx.layer;
    q.order = ctx.order;
    q.space = DrawSpace::Canvas;
    if (type == ImageType::Filled) q.fillAmount = clamp01(fillAmount);
    if (type == ImageType::Sliced && s && s->border.any()) {
        float ppu = s->pixelsPerUnit > 0.0f ? s->pixelsPerUnit : kReferencePixelsPerUnit;
        float multiplier = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
        q.sliced = true;
        // With 200 pixels per unit and a multiplier of 2 this gives 100 / 200 / 2 = 0.25.
        q.borderScale = kReferencePixelsPerUnit / ppu / multiplier;
    }
    if (type == ImageType::Filled && q.fillAmount <= 0.0f) return;
    ctx.list->addQuad(q);
}

}  // namespace hl
