#pragma once
// Plane geometry for turning authored outlines into shapes the solver takes:
// convex pieces of at most 8 points, with no points closer than a few mm.
#include <vector>

#include "platform/core/Math.h"

namespace hl::physics_detail {

class PolygonTools {
public:
    static constexpr int kMaxPieceVertices = 8;

    // Positive for counter-clockwise outlines.
    static float signedArea(const std::vector<Vec2>& points);
    // Drops points closer than minDistance to the previous kept point (and,
    // for closed outlines, the last point when it repeats the first).
    static std::vector<Vec2> dropNearDuplicates(const std::vector<Vec2>& points, float minDistance, bool closed);
    // Counter-clockwise outline with no reflex corner.
    static bool isConvex(const std::vector<Vec2>& ccwPoints);
    // Triangles of a simple outline (any winding) by ear clipping, each
    // counter-clockwise. Stops early on self-crossing outlines.
    static std::vector<std::vector<Vec2>> triangulate(const std::vector<Vec2>& points);
    // The outline as one piece when it is convex and small enough, otherwise
    // its triangles. Pieces too thin to collide are dropped.
    static std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& points, float minDistance);
    static bool usablePiece(const std::vector<Vec2>& piece, float minDistance);
};

}  // namespace hl::physics_detail
