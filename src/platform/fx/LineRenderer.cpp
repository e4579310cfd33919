/*
 * Holds the points of a line and turns them into one draw command per collectDraws call. Points
 * are kept as given, in local or world space according to useWorldSpace, and local ones are
 * transformed through the game object only when read out or drawn. The command carries widths,
 * colours, texture tiling and sorting, while the points travel beside it.
 */
#include "platform/fx/LineRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/FxFields.h"
#include "platform/render/Sprite.h"

namespace hl {
namespace {
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
    t.field("points", &LineRenderer::points)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("color", &LineRenderer::color)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("texture", &LineRenderer::texture)
        .field("textureMode", &LineRenderer::textureMode)
        .field("tilesPerUnit", &LineRenderer::tilesPerUnit)
        .field("sortingLayer", &LineRenderer::sortingLayer)
        .field("orderInLayer", &LineRenderer::orderInLayer);
}

void LineRenderer::setPositionCount(int count) {
    if (count < 0) count = 0;
    // New points copy the last one, so growing a line that ends at (2, 1) from 2 to 4 points adds
    // two more at (2, 1) and leaves its shape alone. The value is copied before resize, which may
    // move the storage.
    const Vec2 fill = points.empty() ? Vec2{} : points.back();
    points.resize(static_cast<std::size_t>(count), fill);
}

void LineRenderer::setPosition(int index, Vec2 p) {
    if (index < 0 || index >= positionCount()) {
        Log::warning("LineRenderer on '{}': point {} set but the line has {} points; ignored", gameObject().name(),
                     index, positionCount());
        return;
    }
    points[static_cast<std::size_t>(index)] = p;
}

void LineRenderer::setPositions(std::span<const Vec2> ps) { points.assign(ps.begin(), ps.end()); }

Vec2 LineRenderer::position(int index) const {
    // Unlike setPosition, a bad index is not logged; the caller gets a default Vec2.
    if (index < 0 || index >= positionCount()) return {};
    return points[static_cast<std::size_t>(index)];
}

std::vector<Vec2> LineRenderer::worldPoints() const {
    if (useWorldSpace) return points;
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back(gameObject().transformPoint(p));
    return out;
}

LineCommand LineRenderer::command(const Sprite* sprite, int layer) const {
    LineCommand c;
    c.widthStart = startWidth;
    c.widthEnd = endWidth;
    // The overall colour tints both ends per channel, alpha included: 0.5 with a start value of
    // 0.5 gives 0.25.
    c.colorStart = multiply(color, startColor);
    c.colorEnd = multiply(color, endColor);
    c.sprite = sprite;
    // Tiling is passed on only with a sprite, Tile mode and a positive rate; otherwise the command
    // carries 0.
    c.tilesPerUnit = (sprite && textureMode == LineTextureMode::Tile && tilesPerUnit > 0.0f) ? tilesPerUnit : 0.0f;
    c.loop = loop;
    c.layer = layer;
    c.order = orderInLayer;
    c.space = DrawSpace::World;
    return c;
}

void LineRenderer::collectDraws(DrawContext& ctx) {
    // A line needs two points for a single segment, so shorter ones add nothing to the draw list.
    if (points.size() < 2) return;
    const Sprite* s = sprite_.find(texture, ctx.sprites, ctx.libraryVersion, "LineRenderer", gameObject().name());
    if (useWorldSpace) {
        ctx.list.addLine(command(s, ctx.layers.index(sortingLayer)), points);
        return;
    }
    // A member buffer, so its capacity is reused from draw to draw, where worldPoints would
    // allocate a new vector.
    scratch_.clear();
    for (Vec2 p : points) scratch_.push_back(gameObject().transformPoint(p));
    ctx.list.addLine(command(s, ctx.layers.index(sortingLayer)), scratch_);
}

}  // namespace hl
