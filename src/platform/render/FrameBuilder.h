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
    static void build(const DrawList& list, const ViewTransform& view, Vec2 worldShift, FramePlan& out,
                      int overlayLayer = -1);

    // The shapes, exposed for tests.
    static QuadShape spriteShape(const SpriteCommand& c, const Affine2& worldToScreen);
    static QuadShape quadShape(const QuadCommand& c, const Affine2& spaceToScreen);
};

}  // namespace hl
