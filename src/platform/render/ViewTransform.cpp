/*
 * Derives the mappings between world, canvas and screen from an output size and a camera. The
 * output gives the viewport, the viewport gives the canvas rectangle, and the constructor turns
 * both into matrices with their inverses, which the conversions then apply. Nothing is updated
 * afterwards: a new window size or camera needs a new object.
 */
#include "platform/render/ViewTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hl {

PixelRect ViewTransform::letterbox(PixelSize output, float aspect) {
    if (output.width <= 0 || output.height <= 0 || !(aspect > 0.0f)) return {};
    const float windowAspect = static_cast<float>(output.width) / static_cast<float>(output.height);
    PixelRect r;
    if (windowAspect > aspect) {  // too wide: bars left and right
        r.h = output.height;
        // Rounding could exceed the output by a pixel, hence the min.
        r.w = std::min(output.width, static_cast<int>(std::lround(output.height * aspect)));
    } else {  // too tall: bars top and bottom
        r.w = output.width;
        r.h = std::min(output.height, static_cast<int>(std::lround(output.width / aspect)));
    }
    // An odd remainder puts the extra pixel in the right or bottom bar.
    r.x = (output.width - r.w) / 2;
    r.y = (output.height - r.h) / 2;
    return r;
}

float ViewTransform::viewAspect(PixelSize output) {
    if (output.width <= 0 || output.height <= 0) return kAspect;
    const float windowAspect = static_cast<float>(output.width) / static_cast<float>(output.height);
    return std::clamp(windowAspect, kMinAspect, kMaxAspect);
}

PixelRect ViewTransform::viewportFor(PixelSize output) {
    if (output.width <= 0 || output.height <= 0) return {};
    const float windowAspect = static_cast<float>(output.width) / static_cast<float>(output.height);
    // Inside the range the window is the view, exactly: no rounding may leave a stray one-pixel bar.
    if (windowAspect >= kMinAspect && windowAspect <= kMaxAspect) return {0, 0, output.width, output.height};
    // A 3000x1000 window has aspect 3 and is held to 21:9: the view is 2333 wide and starts at x =
    // 333.
    return letterbox(output, viewAspect(output));
}

Rect ViewTransform::canvasRectFor(PixelRect viewport) {
    if (viewport.w <= 0 || viewport.h <= 0) return kReferenceCanvas;
    // From the whole-pixel viewport, not the ideal aspect, so canvas units stay square on screen.
    // Multiplied before dividing (and compared in whole numbers) so the common sizes come out exact.
    const float vw = static_cast<float>(viewport.w), vh = static_cast<float>(viewport.h);
    float w = kCanvasWidth, h = kCanvasHeight;
    // Compares the shape with 16:9 by cross-multiplying, in 64 bits so large sizes cannot
    // overflow. For 1024x768, 9216 is below 12288, so the width is matched: h = 1440 and the
    // canvas starts at y = -180.
    if (std::int64_t(viewport.w) * 9 >= std::int64_t(viewport.h) * 16) w = kCanvasHeight * vw / vh;  // match height
    else h = kCanvasWidth * vh / vw;                                                              // match width
    return {(kCanvasWidth - w) * 0.5f, (kCanvasHeight - h) * 0.5f, w, h};
}

float ViewTransform::aspect() const {
    return viewport_.h > 0 ? static_cast<float>(viewport_.w) / static_cast<float>(viewport_.h) : kAspect;
}

// canvas_ is computed from viewport_, so viewport_ must stay declared before it in the class.
ViewTransform::ViewTransform(PixelSize output, const OrthoCamera& camera)
    : output_(output), viewport_(viewportFor(output)), camera_(camera), canvas_(canvasRectFor(viewport_)) {
    // The floor keeps a zero or negative camera size from dividing by zero or flipping the view;
    // pixelsPerWorldUnit() repeats it and must agree.
    const float ortho = camera.orthographicSize > 1e-6f ? camera.orthographicSize : 1e-6f;
    const float ppu = viewport_.h / (2.0f * ortho);
    // The product below works from right to left: camera to the origin, roll undone, scaled with y
    // flipped, then moved to the viewport's centre.
    const Vec2 centre{viewport_.x + viewport_.w * 0.5f, viewport_.y + viewport_.h * 0.5f};
    // Screen y runs down, world y up: flip after un-rolling the camera.
    worldToScreen_ = Affine2::translation(centre) * Affine2::scaling({ppu, -ppu}) *
                     Affine2::rotation(-camera.rotation) * Affine2::translation(-camera.position);
    screenToWorld_ = worldToScreen_.inverse();

    const float sx = viewport_.w / canvas_.w, sy = viewport_.h / canvas_.h;
    // The offsets put the canvas's lower edge on the viewport's bottom: at y = canvas_.y the two
    // sy terms cancel and leave viewport_.y + viewport_.h.
    canvasToScreen_ = Affine2{sx, 0, 0, -sy, viewport_.x - canvas_.x * sx, viewport_.y + viewport_.h + canvas_.y * sy};
    screenToCanvas_ = canvasToScreen_.inverse();
}

float ViewTransform::pixelsPerWorldUnit() const {
    const float ortho = camera_.orthographicSize > 1e-6f ? camera_.orthographicSize : 1e-6f;
    return viewport_.h / (2.0f * ortho);
}

float ViewTransform::pixelsPerCanvasUnit() const { return viewport_.h / canvas_.h; }

bool ViewTransform::insideView(Vec2 s) const {
    // Left and top edges count as inside, right and bottom ones do not.
    return s.x >= viewport_.x && s.y >= viewport_.y && s.x < viewport_.x + viewport_.w && s.y < viewport_.y + viewport_.h;
}

Rect ViewTransform::visibleWorldBounds() const {
    const Vec2 corners[4] = {
        screenToWorld({float(viewport_.x), float(viewport_.y)}),
        screenToWorld({float(viewport_.x + viewport_.w), float(viewport_.y)}),
        screenToWorld({float(viewport_.x), float(viewport_.y + viewport_.h)}),
        screenToWorld({float(viewport_.x + viewport_.w), float(viewport_.y + viewport_.h)}),
    };
    // With a rolled camera any corner may be the outermost, so all four are compared.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x); x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y); y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace hl
