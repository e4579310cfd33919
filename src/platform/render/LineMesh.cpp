/*
 * Turns a polyline into triangles in pixels. It drops repeated points, measures the length up to
 * each remaining one, finds a mitred offset there, then emits quads segment by segment, cut where
 * the texture repeats. The geometry is worked out in the line's own space and mapped to the screen
 * as each vertex is written.
 */
#include "platform/render/LineMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hl {
namespace {

std::uint8_t to8(float c) { return static_cast<std::uint8_t>(std::lround(clamp01(c) * 255.0f)); }

Vec2 perpendicular(Vec2 d) { return {-d.y, d.x}; }

}  // namespace

void LineMesh::append(MeshBuffer& out, std::size_t base, const LineCommand& line, std::span<const Vec2> input,
                      const Affine2& toScreen, const LineTexture& tex) {
    std::vector<Vec2> pts;
    pts.reserve(input.size() + 1);
    for (const Vec2& p : input)  // repeated points have no direction
        if (pts.empty() || (p - pts.back()).lengthSquared() > 1e-12f) pts.push_back(p);
    if (line.loop && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2) return;

    const std::size_t n = pts.size();
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::distance(pts[i - 1], pts[i]);
    const float total = along.back();

    // Offset of each point's left edge: the mitre of the neighbouring segment
    // normals, capped so sharp corners do not shoot out.
    std::vector<Vec2> offset(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = total > 0 ? along[i] / total : 0.0f;
        // Width follows the distance travelled, not the point number, so unevenly spaced points
        // still taper smoothly.
        const float halfWidth = 0.5f * (line.widthStart + (line.widthEnd - line.widthStart) * t);
        Vec2 nIn, nOut;
        const bool closed = line.loop && input.size() > 2;
        // In a closed line the first and last points are the same spot, so each borrows the
        // segment at the other end; both get the same mitre and the seam does not show.
        if (i > 0) nIn = perpendicular((pts[i] - pts[i - 1]).normalized());
        else if (closed) nIn = perpendicular((pts[n - 1] - pts[n - 2]).normalized());
        if (i + 1 < n) nOut = perpendicular((pts[i + 1] - pts[i]).normalized());
        else if (closed) nOut = perpendicular((pts[1] - pts[0]).normalized());
        // An open end has one neighbouring segment, so its normal serves for both sides and the
        // end is cut square.
        if (i == 0 && !closed) nIn = nOut;
        if (i + 1 == n && !closed) nOut = nIn;
        Vec2 m = (nIn + nOut).normalized();
        float cosHalf = Vec2::dot(m, nOut);
        if (m.lengthSquared() < 0.5f) { m = nOut; cosHalf = 1.0f; }  // folds back on itself
        // Dividing by the cosine keeps the strip's width constant through a corner. At a right
        // angle it is about 0.707, so the offset is 1.41 half widths; the floor of 0.25 limits it
        // to 4.
        offset[i] = m * (halfWidth / std::max(cosHalf, 0.25f));
    }

    auto emit = [&](Vec2 p, float t, float u, float v) {
        Color c = Color::lerp(line.colorStart, line.colorEnd, t);
        Vec2 s = toScreen.apply(p);
        MeshVertex mv;
        mv.x = s.x; mv.y = s.y;
        mv.r = to8(c.r); mv.g = to8(c.g); mv.b = to8(c.b); mv.a = to8(c.a);
        mv.u = tex.u0 + (tex.u1 - tex.u0) * u;
        mv.v = tex.v0 + (tex.v1 - tex.v0) * v;
        out.vertices.push_back(mv);
        return static_cast<int>(out.vertices.size() - 1 - base);
    };

    const bool repeat = tex.textured && line.tilesPerUnit > 0.0f;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Texture coordinate along the line: whole line stretched once, or repeating.
        const float a0 = repeat ? along[i] * line.tilesPerUnit : (total > 0 ? along[i] / total : 0.0f);
        const float a1 = repeat ? along[i + 1] * line.tilesPerUnit : (total > 0 ? along[i + 1] / total : 1.0f);
        // Cut the segment where a repeat starts so an atlas region can tile.
        float k0 = 0.0f;
        int guard = 0;
        // Each pass emits one quad, from k0 to k1 along the segment. The guard bounds the mesh:
        // after kMaxTilesPerSegment pieces the loop stops, even with length left.
        while (k0 < 1.0f && guard++ < kMaxTilesPerSegment) {
            float aStart = a0 + (a1 - a0) * k0;
            float cell = repeat ? std::floor(aStart) : 0.0f;
            float k1 = 1.0f;
            // Example: a segment running from 0.5 to 2.25 repeats is cut at k 0.286 and 0.857,
            // giving pieces with u 0.5..1, 0..1 and 0..0.25.
            if (repeat && a1 > a0) k1 = std::min(1.0f, (cell + 1.0f - a0) / (a1 - a0));
            // Rounding can put the next cut at or before the current one; this small step keeps
            // the loop moving forward.
            if (k1 <= k0) k1 = std::min(1.0f, k0 + 1e-3f);
            float aEnd = a0 + (a1 - a0) * k1;
            Vec2 p0 = Vec2::lerp(pts[i], pts[i + 1], k0), p1 = Vec2::lerp(pts[i], pts[i + 1], k1);
            Vec2 o0 = Vec2::lerp(offset[i], offset[i + 1], k0), o1 = Vec2::lerp(offset[i], offset[i + 1], k1);
            float t0 = total > 0 ? (along[i] + (along[i + 1] - along[i]) * k0) / total : 0.0f;
            float t1 = total > 0 ? (along[i] + (along[i + 1] - along[i]) * k1) / total : 1.0f;
            // Within one repeat by construction, but rounding can land a hair outside: held to 0..1.
            float u0 = clamp01(aStart - cell), u1 = clamp01(aEnd - cell);
            int q0 = emit(p0 + o0, t0, u0, 0.0f), q1 = emit(p0 - o0, t0, u0, 1.0f);
            int q2 = emit(p1 - o1, t1, u1, 1.0f), q3 = emit(p1 + o1, t1, u1, 0.0f);
            out.indices.insert(out.indices.end(), {q0, q1, q2, q0, q2, q3});
            k0 = k1;
        }
    }
}

}  // namespace hl
