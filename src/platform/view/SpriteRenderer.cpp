/*
 * Draws a named sprite with the animation's values layered over the object's own. Each draw first
 * resolves the name to a Sprite pointer, then combines transform, tint and material into one
 * command; an unresolved name draws nothing. The draw mode decides whether size becomes a scale or
 * a sliced draw size.
 */
#include "platform/view/SpriteRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteCommand.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/view/SpriteDrawModeField.h"

namespace hl {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("drawMode", &SpriteRenderer::drawMode)
        .field("size", &SpriteRenderer::size)
        .field("materialColor", &SpriteRenderer::materialColor)
        .field("materialOffset", &SpriteRenderer::materialOffset)
        .field("materialTiling", &SpriteRenderer::materialTiling);
}

void SpriteRenderer::setSprite(const std::string& fullName) { sprite = fullName; }

// Channels multiply, alpha included: colour alpha 0.5 under a tint alpha of 0.5 gives 0.25 when
// the material's is 1.
Color SpriteRenderer::drawnColor() const {
    return {color.r * animTint_.r * materialColor.r, color.g * animTint_.g * materialColor.g,
            color.b * animTint_.b * materialColor.b, color.a * animTint_.a * materialColor.a};
}

Vec2 SpriteRenderer::drawnPosition() const {
    const GameObject& o = gameObject();
    if (animOffset_ == Vec2{}) return o.position();
    // The offset joins the local position before the parent's transform, so under a parent scaled
    // by 2 an offset of 1 moves the drawing 2 world units.
    if (const GameObject* parent = o.parent()) return parent->transformPoint(o.localPosition() + animOffset_);
    return o.position() + animOffset_;
}

const Sprite* SpriteRenderer::resolve(const SpriteLibrary& library, std::uint64_t libraryVersion) {
    // The version must match as well as the name, because a library reload changes the sprite
    // pointers and the kept one would be stale. A failed lookup is kept as null too, so an unknown
    // name is not searched for on each draw.
    if (sprite == resolvedName_ && libraryVersion == resolvedVersion_) return resolved_;
    resolvedName_ = sprite;
    resolvedVersion_ = libraryVersion;
    resolved_ = nullptr;
    if (sprite.empty()) return nullptr;
    // Looked up through the atlas so the library's own nameless warning does
    // not double the line below, which says which object wanted the sprite.
    const auto slash = sprite.find('/');
    // The first slash splits the name: "farm/grass_top" looks for grass_top in the atlas farm. A
    // name without a slash stays unresolved and reaches the warning.
    if (slash != std::string::npos)
        if (const SpriteAtlas* atlas = library.atlas(std::string_view(sprite).substr(0, slash)))
            resolved_ = atlas->find(std::string_view(sprite).substr(slash + 1));
    // The reported name is kept apart from the resolved one, so a library reload does not log the
    // same bad name again.
    if (!resolved_ && reportedName_ != sprite) {
        reportedName_ = sprite;
        Log::warning("SpriteRenderer on '{}': no sprite named '{}' (expected \"<atlas>/<sprite>\"); nothing drawn",
                     gameObject().name(), sprite);
    }
    return resolved_;
}

Vec2 SpriteRenderer::drawnSize(const Sprite* s) const {
    if (!s) return {};
    if (drawMode == SpriteDrawMode::Simple) return s->size;
    return size;
}

void SpriteRenderer::collectDraws(DrawContext& ctx) {
    const Sprite* s = resolve(ctx.sprites, ctx.libraryVersion);
    if (!s) return;
    const GameObject& o = gameObject();
    SpriteCommand c;
    c.sprite = s;
    c.position = ctx.placed(drawnPosition());
    c.rotation = ctx.turned(o.rotation()) + animRotation_;
    const Vec2 lossy = o.lossyScale();
    c.scale = {lossy.x * animScale_.x, lossy.y * animScale_.y};
    c.color = drawnColor();
    c.flipX = flipX;
    c.flipY = flipY;
    c.uvOffset = materialOffset;
    c.uvScale = materialTiling;
    c.layer = ctx.layers.index(sortingLayer);
    c.order = sortingOrder;
    const Vec2 base = s->size;
    // Factor from the sprite's own size to the wanted one: a sprite 2 wide with size.x 12 gives 6.
    // A side close to zero gives 1 instead of a division by zero.
    const Vec2 stretch{base.x > 1e-6f ? size.x / base.x : 1.0f, base.y > 1e-6f ? size.y / base.y : 1.0f};
    if (drawMode == SpriteDrawMode::Sliced && s->border.any()) {
        c.sliced = true;
        // The size travels in drawSize, so the scale stays as it is; stretching it too would count
        // the size twice.
        c.drawSize = size;
    } else if (drawMode == SpriteDrawMode::Sliced) {
        c.scale = {c.scale.x * stretch.x, c.scale.y * stretch.y};  // no borders: a plain stretch
    } else if (drawMode == SpriteDrawMode::Tiled) {
        // Whole sprites repeat from the pivot corner; the material tiling repeats within each.
        c.scale = {c.scale.x * stretch.x, c.scale.y * stretch.y};
        // Repeating by the same factor undoes the stretch: 6 times wider with 6 times the repeats
        // leaves each copy at its own width.
        c.uvScale = {c.uvScale.x * stretch.x, c.uvScale.y * stretch.y};
    }
    ctx.list.addSprite(c);
}

}  // namespace hl
