#pragma once
// Where things land on the screen. The game is composed for a 16:9 view;
// any other window shape gets bars (letterbox or pillarbox) around it. Inside
// that view the world camera maps world units to pixels and the UI canvas
// (1920x1080 reference units, origin bottom-left, y up like the world) is
// stretched over the same area. Screen pixels have their origin top-left, y down.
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
    static constexpr float kAspect = 16.0f / 9.0f;
    static constexpr float kCanvasWidth = 1920.0f;
    static constexpr float kCanvasHeight = 1080.0f;

    ViewTransform() = default;
    ViewTransform(PixelSize output, const OrthoCamera& camera);

    // The largest centred rectangle of `aspect` that fits, rounded to whole pixels.
    static PixelRect letterbox(PixelSize output, float aspect = kAspect);

    PixelSize output() const { return output_; }
    PixelRect viewport() const { return viewport_; }
    const OrthoCamera& camera() const { return camera_; }

    float pixelsPerWorldUnit() const;
    float pixelsPerCanvasUnit() const;  // same on both axes: the view is exactly 16:9 up to rounding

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
    Affine2 worldToScreen_, screenToWorld_, canvasToScreen_, screenToCanvas_;
};

}  // namespace hl
