/*
 * Gives the renderer one command per shape: a quad for a box, otherwise a line through the points.
 * World shapes pass their position and rotation through the draw context, so they follow the pose
 * it holds for the object, while canvas shapes use the transform as it stands.
 */
#include "platform/view/Shape.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/LineCommand.h"
#include "platform/render/QuadCommand.h"
#include "platform/view/ShapeKindField.h"

namespace hl {

void Shape::describe(TypeBuilder<Shape>& t) {
    t.field("shape", &Shape::shape)
        .field("size", &Shape::size)
        .field("color", &Shape::color)
        .field("points", &Shape::points)
        .field("width", &Shape::width)
        .field("loop", &Shape::loop)
        .field("sortingLayer", &Shape::sortingLayer)
        .field("sortingOrder", &Shape::sortingOrder)
        .field("worldSpace", &Shape::worldSpace);
}

void Shape::collectDraws(DrawContext& ctx) {
    const GameObject& o = gameObject();
    const DrawSpace space = worldSpace ? DrawSpace::World : DrawSpace::Canvas;
    const int layer = ctx.layers.index(sortingLayer);
    if (shape == ShapeKind::Box) {
        const Vec2 p = worldSpace ? ctx.placed(o.position()) : o.position();
        const Vec2 lossy = o.lossyScale();
        // Absolute scale keeps a mirrored object's box positive: size 2 at scale -3 is 6 wide, its
        // left edge 3 left of the centre.
        const float w = size.x * std::fabs(lossy.x), h = size.y * std::fabs(lossy.y);
        QuadCommand q;
        q.rect = {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
        q.rotation = worldSpace ? ctx.turned(o.rotation()) : o.rotation();
        q.color = color;
        q.layer = layer;
        q.order = sortingOrder;
        q.space = space;
        ctx.list.addQuad(q);
        return;
    }
    // One point makes no line, so nothing is added.
    if (points.size() < 2) return;
    scratch_.clear();
    for (Vec2 local : points)
        scratch_.push_back(worldSpace ? ctx.placed(o.transformPoint(local)) : o.transformPoint(local));
    LineCommand l;
    // The points carry the object's scale but the width is passed unscaled, so scaling the object
    // does not change it.
    l.widthStart = l.widthEnd = width;
    l.colorStart = l.colorEnd = color;
    l.loop = loop;
    l.layer = layer;
    l.order = sortingOrder;
    l.space = space;
    ctx.list.addLine(l, scratch_);
}

}  // namespace hl
