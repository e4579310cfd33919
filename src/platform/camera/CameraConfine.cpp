/*
 * Works out how large the camera's view is and keeps it within a rectangle. The view's half
 * extents come from the orthographic size and an aspect, which can be read from the running
 * renderer. confineView then limits the centre on each axis separately, against bounds that
 * colliderWorldBounds can derive from a collider's shape.
 */
#include "platform/camera/CameraConfine.h"

#include <algorithm>
#include <cmath>

#include "platform/body/BoxCollider2D.h"
#include "platform/body/CircleCollider2D.h"
#include "platform/body/PolygonCollider2D.h"
#include "platform/core/GameObject.h"
#include "platform/render/ViewTransform.h"
#include "platform/view/RenderSystem.h"

namespace hl {

namespace {
float confineAxis(float centre, float half, float lo, float size) {
    // Returning here also keeps the clamp limits in order. With lo -10 and half 8, size 40 allows
    // centres from -2 to 22, while size 12 is too small and gives the middle, -4.
    if (size <= 2.0f * half) return lo + size * 0.5f;
    return std::clamp(centre, lo + half, lo + size - half);
}

struct BoundsBuilder {
    // Starts inside out, so the first point sets all four edges and a builder given no points
    // fails the test in rect().
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    void add(Vec2 p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    std::optional<Rect> rect() const {
        if (!(minX <= maxX && minY <= maxY)) return std::nullopt;
        if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
            return std::nullopt;
        return Rect{minX, minY, maxX - minX, maxY - minY};
    }
};
}  // namespace

Vec2 viewHalfExtents(float orthographicSize, float aspect) {
    const float h = std::max(orthographicSize, 0.0f);
    return {h * std::max(aspect, 0.0f), h};
}

float screenViewAspect() {
    RenderSystem* view = RenderSystem::instance();
    if (!view) return ViewTransform::kAspect;
    const PixelRect vp = ViewTransform::viewportFor(view->renderer().outputSize());
    return vp.h > 0 ? static_cast<float>(vp.w) / static_cast<float>(vp.h) : ViewTransform::kAspect;
}

Vec2 confineView(Vec2 centre, Vec2 halfExtents, const Rect& bounds) {
    return {confineAxis(centre.x, halfExtents.x, bounds.x, bounds.w),
            confineAxis(centre.y, halfExtents.y, bounds.y, bounds.h)};
}

std::optional<Rect> colliderWorldBounds(const Collider2D& collider) {
    const GameObject& o = collider.gameObject();
    BoundsBuilder b;
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
        const Vec2 h = box->size * 0.5f;
        // All four corners are needed, since after rotation any of them can be the outermost one.
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
            b.add(o.transformPoint(box->offset + corner));
    } else if (auto* poly = dynamic_cast<const PolygonCollider2D*>(&collider)) {
        for (Vec2 p : poly->points) b.add(o.transformPoint(poly->offset + p));
    } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        const Vec2 s = o.lossyScale();
        // The circle stays round under uneven scale by taking the larger axis: radius 0.5 at scale
        // (2, -3) becomes 1.5.
        const float r = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
        const Vec2 c = o.transformPoint(circle->offset);
        b.add(c - Vec2{r, r});
        b.add(c + Vec2{r, r});
    }
    return b.rect();
}

}  // namespace hl
