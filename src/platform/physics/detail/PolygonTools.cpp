/*
 * Cuts an outline into convex counter-clockwise pieces. convexPieces runs the whole path: it thins
 * the points, fixes the winding, keeps a small convex outline whole or triangulates it, and
 * filters out unusable pieces. The corner tests read a positive cross product as a left turn, so
 * the winding has to be settled before them.
 */
#include "platform/physics/detail/PolygonTools.h"

#include <algorithm>

namespace hl::physics_detail {

namespace {

// Twice the signed area of triangle o, a, b: positive when b lies to the left of the line from o
// to a, zero when the three are in line.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a counter-clockwise triangle. Points on its border count as inside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

// Twice the area below which a piece is a sliver the solver cannot use.
constexpr float kMinDoubleArea = 1e-5f;

}  // namespace

// Shoelace sum. The unit square from (0, 0) adds 0 + 1 + 1 + 0 = 2, so its area is 1. An empty
// list gives 0.
float PolygonTools::signedArea(const std::vector<Vec2>& points) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

std::vector<Vec2> PolygonTools::dropNearDuplicates(const std::vector<Vec2>& points, float minDistance, bool closed) {
    std::vector<Vec2> kept;
    const float minSq = minDistance * minDistance;
    for (Vec2 p : points) {
        // Measured from the last kept point, not the previous input, so a run of tiny steps still
        // leaves a point once it has gone far enough. With a minimum of 1, x = 0, 0.6, 1.2 keeps 0
        // and 1.2.
        if (!kept.empty() && (p - kept.back()).lengthSquared() <= minSq) continue;
        kept.push_back(p);
    }
    if (closed) {
        while (kept.size() > 1 && (kept.back() - kept.front()).lengthSquared() <= minSq) kept.pop_back();
    }
    return kept;
}

bool PolygonTools::isConvex(const std::vector<Vec2>& ccwPoints) {
    const std::size_t n = ccwPoints.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        // A zero turn is accepted, so points along a straight side do not make an outline count as
        // concave.
        if (cross(ccwPoints[i], ccwPoints[(i + 1) % n], ccwPoints[(i + 2) % n]) < 0.0f) return false;
    }
    return true;
}

std::vector<std::vector<Vec2>> PolygonTools::triangulate(const std::vector<Vec2>& points) {
    std::vector<std::vector<Vec2>> triangles;
    std::vector<Vec2> ring = points;
    if (ring.size() < 3) return triangles;
    if (signedArea(ring) < 0.0f) std::reverse(ring.begin(), ring.end());

    // Each pass removes one point or returns, so the loop ends. An outline of n points gives at
    // most n - 2 triangles.
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const Vec2 a = ring[(i + n - 1) % n];
            const Vec2 b = ring[i];
            const Vec2 c = ring[(i + 1) % n];
            if (cross(a, b, c) <= 0.0f) continue;  // reflex or flat corner
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                // The ear's own corners lie on its border and would otherwise block every cut.
                if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
                if (insideTriangle(ring[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            // Only flat corners are left, or the outline crosses itself: drop
            // a flat corner if there is one, otherwise give up on the rest.
            bool dropped = false;
            for (std::size_t i = 0; i < n && !dropped; ++i) {
                if (cross(ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]) == 0.0f) {
                    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                    dropped = true;
                }
            }
            if (!dropped) return triangles;
        }
    }
    // The last three points may be in line, and then they add nothing.
    if (cross(ring[0], ring[1], ring[2]) > 0.0f) triangles.push_back(ring);
    return triangles;
}

bool PolygonTools::usablePiece(const std::vector<Vec2>& piece, float minDistance) {
    if (piece.size() < 3 || piece.size() > static_cast<std::size_t>(kMaxPieceVertices)) return false;
    const float minSq = minDistance * minDistance;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        // Compares all pairs, not just neighbours, because Box2D welds any two close points of a
        // polygon and could be left with fewer than three.
        for (std::size_t j = i + 1; j < piece.size(); ++j) {
            if ((piece[i] - piece[j]).lengthSquared() <= minSq) return false;
        }
    }
    return std::fabs(signedArea(piece)) * 2.0f > kMinDoubleArea;
}

std::vector<std::vector<Vec2>> PolygonTools::convexPieces(const std::vector<Vec2>& points, float minDistance) {
    std::vector<Vec2> ring = dropNearDuplicates(points, minDistance, true);
    if (ring.size() < 3) return {};
    if (signedArea(ring) < 0.0f) std::reverse(ring.begin(), ring.end());

    std::vector<std::vector<Vec2>> pieces;
    // A convex outline of more than 8 points is triangulated as well.
    if (ring.size() <= static_cast<std::size_t>(kMaxPieceVertices) && isConvex(ring)) {
        pieces.push_back(ring);
    } else {
        pieces = triangulate(ring);
    }
    // This can leave no pieces at all, which ShapeBuilder::build reports as a failure.
    std::erase_if(pieces, [minDistance](const std::vector<Vec2>& p) { return !usablePiece(p, minDistance); });
    return pieces;
}

}  // namespace hl::physics_detail
