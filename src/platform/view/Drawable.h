#pragma once
// A component that draws itself: sprites, texts, shapes, and those of other
// modules (particles, lines, trails). The render system walks the scene in
// hierarchy order and asks every active, enabled Drawable for its commands,
// so everything sorts together by sorting layer and order, and a new drawn
// kind only implements collectDraws: the render system knows none of them.
//
//   class Halo : public Component, public Drawable {
//       void collectDraws(DrawContext& ctx) override {
//           QuadCommand q;
//           q.rect = ...around ctx.placed(gameObject().position())...;
//           q.layer = ctx.layers.index("Effect");
//           ctx.list.addQuad(q);
//       }
//   };
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/ViewTransform.h"

namespace hl {

struct DrawPose;

struct DrawContext {
    DrawList& list;
    const SpriteLibrary& sprites;
    std::uint64_t libraryVersion;  // bumped when sprite pointers change
    const SortingLayers& layers;
    // Where the frame's camera puts things, and canvas units per world unit
    // (for world-space drawing that the canvas lays out, such as text).
    const ViewTransform& view;
    float worldToCanvas = 1.0f;
    // Between physics steps a body is drawn off its simulated pose (see
    // DrawPoseSource): the pose of the nearest such object at or above the
    // one being drawn, or null. A drawable that follows its object's
    // transform passes its world points through placed() and its rotation
    // through turned(); one that keeps its points in world space by itself
    // (emitted particles, a trail's history) leaves them as they are.
    const DrawPose* pose = nullptr;

    Vec2 placed(Vec2 world) const;
    float turned(float rotation) const;
};

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void collectDraws(DrawContext& ctx) = 0;
};

}  // namespace hl
