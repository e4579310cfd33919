/*
 * Applies the current draw pose to world points and rotations; without one they pass unchanged.
 */
#include "platform/view/Drawable.h"

#include "platform/core/DrawPoseSource.h"

namespace hl {

Vec2 DrawContext::placed(Vec2 world) const { return pose ? pose->apply(world) : world; }

float DrawContext::turned(float rotation) const { return pose ? rotation + pose->rotationDelta() : rotation; }

}  // namespace hl
