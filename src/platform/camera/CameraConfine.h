#pragma once
// Keeping the view rectangle inside a confiner's world bounds.
#include <optional>

#include "platform/core/Math.h"

namespace hl {

class Collider2D;

// Half width and height of the view of an orthographic camera.
Vec2 viewHalfExtents(float orthographicSize, float aspect);

// Width / height of the view the running render system draws now: the
// screen's own shape within the range ViewTransform allows, or 16:9 when
// nothing draws (tests, a bare engine).
float screenViewAspect();

// The centre closest to `centre` that keeps a view of `halfExtents` inside
// `bounds`; on an axis where the bounds are smaller than the view, the view
// is centred on the bounds.
Vec2 confineView(Vec2 centre, Vec2 halfExtents, const Rect& bounds);

// World-space axis-aligned bounds of a box, polygon or circle collider
// (rotation and scale of its object included); nothing for other shapes or
// an empty polygon.
std::optional<Rect> colliderWorldBounds(const Collider2D& collider);

}  // namespace hl
