#pragma once
// Conversions between our types and Box2D's, and the input checks that keep
// bad values away from Box2D (whose assertions are live in the Debian build).
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/core/Math.h"

namespace hl::physics_detail {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 toHl(const b2Vec2& v) { return {v.x, v.y}; }
inline bool finite(float v) { return std::isfinite(v); }
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace hl::physics_detail
