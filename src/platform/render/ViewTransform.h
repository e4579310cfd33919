#pragma once
// Where things land on the screen. The game is composed for a 16:9 view but a
// phone fills its whole screen: the view takes the window's own shape as long
// as it lies between 4:3 and 21:9 (kMinAspect..kMaxAspect); only a window
// beyond those gets bars (pillarbox past 21:9, letterbox below 4:3), so a
// level never shows absurdly far sideways or a UI squeezed into a sliver.
//
// World: the camera's orthographicSize is always half the view's height; the
// width follows the view's aspect, so a wider screen sees more of the level
// on both sides.
//
// Canvas: 1920x1080 reference units, origin bottom-left, y up like the world.
// A view wider than 16:9 keeps the 1080 units of height ("match height") and
// grows in width (2340 units on a 2340x1080 phone); a narrower one keeps the
// 1920 units of width ("match width") and grows in height (1440 on 4:3). The
// reference 1920x1080 area stays centred: canvasRect() runs from
// x = -(width - 1920) / 2 to 1920 + (width - 1920) / 2 (-210..2130 on that
// phone), so a fixed canvas point keeps its place relative to the centre and
// the real screen edges lie at canvasRect()'s sides.
//
// Screen pixels have their origin top-left, y down.
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"
#include "platform/render/OrthoCamera.h"

namespace hl {

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// Whole-pixel rectangle, top-left origin.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class ViewTransform {
public:
    // The shape the game is composed for, and the reference canvas.
    static constexpr float kAspect = 16.0f / 9.0f;
    static constexpr float kCanvasWidth = 1920.0f;
    static constexpr float kCanvasHeight = 1080.0f;
    static constexpr Rect kReferenceCanvas{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    // The range of view shapes that fill the window.
    static constexpr float kMinAspect = 4.0f / 3.0f;
    static constexpr float kMaxAspect = 21.0f / 9.0f;

    ViewTransform() = default;
    ViewTransform(PixelSize output, const OrthoCamera& camera);

    // The largest centred rectangle of `aspect` that fits, rounded to whole pixels.
    static PixelRect letterbox(PixelSize output, float aspect = kAspect);
    // The aspect of the view on this output: the window's own, held to kMinAspect..kMaxAspect.
    static float viewAspect(PixelSize output);
    // The part of the output the game draws on (the whole of it inside the aspect range).
    static PixelRect viewportFor(PixelSize output);
    // The canvas rectangle a view of that size shows, in reference units.
    static Rect canvasRectFor(PixelRect viewport);
    static Rect canvasRectFor(PixelSize output) { return canvasRectFor(viewportFor(output)); }

    PixelSize output() const { return output_; }
    PixelRect viewport() const { return viewport_; }
    const OrthoCamera& camera() const { return camera_; }
    // Width over height of the viewport.
    float aspect() const;
    // The visible canvas in reference units (see the top of this file).
    Rect canvasRect() const { return canvas_; }

    float pixelsPerWorldUnit() const;
    float pixelsPerCanvasUnit() const;  // same on both axes, up to rounding of the viewport

    Vec2 worldToScreen(Vec2 world) const { return worldToScreen_.apply(world); }
    Vec2 screenToWorld(Vec2 screen) const { return screenToWorld_.apply(screen); }
    Vec2 canvasToScreen(Vec2 canvas) const { return canvasToScreen_.apply(canvas); }
    Vec2 screenToCanvas(Vec2 screen) const { return screenToCanvas_.apply(screen); }
    Vec2 worldToCanvas(Vec2 world) const { return screenToCanvas(worldToScreen(world)); }
    Vec2 canvasToWorld(Vec2 canvas) const { return screenToWorld(canvasToScreen(canvas)); }
    bool insideView(Vec2 screen) const;

    const Affine2& worldToScreenMatrix() const { return worldToScreen_; }
    const Affine2& canvasToScreenMatrix() const { return canvasToScreen_; }

    // World-space box the camera sees (grown to cover a rolled camera).
    Rect visibleWorldBounds() const;

private:
    PixelSize output_;
    PixelRect viewport_;
    OrthoCamera camera_;
    Rect canvas_ = kReferenceCanvas;
    Affine2 worldToScreen_, screenToWorld_, canvasToScreen_, screenToCanvas_;
};

}  // namespace hl
