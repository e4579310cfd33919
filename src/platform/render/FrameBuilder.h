#pragma once
// Sorts, culls and triangulates a draw list. Shared by every renderer so the
// headless one sees exactly what a drawing one would draw.
#include "platform/render/DrawList.h"
#include "platform/render/FramePlan.h"
#include "platform/render/QuadShape.h"
#include "platform/render/ViewTransform.h"

namespace hl {

class FrameBuilder {
public:
    // `worldShift` moves world-pass vertices (e.g. into an off-screen target
    // whose origin is the viewport corner).
    // overlayLayer: world entries on this sorting layer or above go to the canvas pass (-1: none).
    // saveFill, for a GPU, whose cost is the pixels it fills: sprites are cut to
    // their paint (the clear border around it left out) and fully opaque ones go in
    // batches of their own, drawn without blending. The picture is the same; the
    // software rasteriser leaves it off, so its screenshots stay the same bit for bit.
    static void build(const DrawList& list, const ViewTransform& view, Vec2 worldShift, FramePlan& out,
                      int overlayLayer = -1, bool saveFill = false);

    // The shapes, exposed for tests.
    static QuadShape spriteShape(const SpriteCommand& c, const Affine2& worldToScreen);
    static QuadShape quadShape(const QuadCommand& c, const Affine2& spaceToScreen);
};

}  // namespace hl
