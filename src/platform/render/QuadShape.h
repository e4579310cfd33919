#pragma once
// Everything needed to turn one rectangle into triangles: where the unit
// square goes on screen, which part of the texture it shows and how.
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"

namespace hl {

enum class QuadMode { Simple, Sliced, Tiled, Radial };

struct QuadShape {
    Affine2 unitToScreen;                   // (0,0) bottom-left .. (1,1) top-right of the quad
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;   // texture window; v0 is the TOP edge of the sprite
    Color color;
    QuadMode mode = QuadMode::Simple;
    // Sliced: border widths as fractions of the quad, and of the texture window.
    float sliceQuad[4] = {0, 0, 0, 0};      // left, bottom, right, top
    float sliceTex[4] = {0, 0, 0, 0};
    // Tiled: sprite-space coordinate at the quad's left/bottom and its span (repeat).
    Vec2 tileOffset{0, 0};
    Vec2 tileScale{1, 1};
    // Radial: filled share, clockwise from the top.
    float fill = 1.0f;
    // The part of the sprite (its 0..1 space, y up) that holds paint: pieces are
    // cut to it, as nothing outside would show (radial fills are left whole).
    Rect painted{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace hl
