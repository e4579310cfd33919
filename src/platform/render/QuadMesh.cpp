#include "platform/render/QuadMesh.h"

#include <algorithm>
#include <cmath>

namespace hl {
namespace {

std::uint8_t to8(float c) { return static_cast<std::uint8_t>(std::lround(clamp01(c) * 255.0f)); }

// Cuts one axis of a piece, whose sprite coordinate runs linearly from t0 to t1
// as the quad's runs from l0 to l1, to the sprite's painted span [lo, hi].
// False when the piece lies wholly outside it. An uncut end keeps its exact
// values, so a piece within the paint comes out as it went in.
bool cutAxis(float& l0, float& l1, float& t0, float& t1, float lo, float hi) {
    if (std::max(t0, t1) <= lo || std::min(t0, t1) >= hi) return t0 == t1 && t0 >= lo && t0 <= hi;
    if (t0 == t1) return true;
    const float a = (lo - t0) / (t1 - t0), b = (hi - t0) / (t1 - t0);
    const float k0 = std::max(0.0f, std::min(a, b)), k1 = std::min(1.0f, std::max(a, b));
    const float dl = l1 - l0, dt = t1 - t0;
    if (k1 < 1.0f) {
        l1 = l0 + dl * k1;
        t1 = t0 + dt * k1;
    }
    if (k0 > 0.0f) {
        l0 = l0 + dl * k0;
        t0 = t0 + dt * k0;
    }
    return l1 != l0;
}

struct Emitter {
    MeshBuffer& out;
    std::size_t base;
    const QuadShape& s;
    std::uint8_t r, g, b, a;

    // Unit-square point plus sprite-space texture point (0..1 over the window, y up).
    int vertex(Vec2 local, Vec2 tex) {
        Vec2 p = s.unitToScreen.apply(local);
        MeshVertex v;
        v.x = p.x;
        v.y = p.y;
        v.r = r; v.g = g; v.b = b; v.a = a;
        v.u = s.u0 + (s.u1 - s.u0) * tex.x;
        v.v = s.v1 - (s.v1 - s.v0) * tex.y;
        out.vertices.push_back(v);
        return static_cast<int>(out.vertices.size() - 1 - base);
    }
    void rect(Vec2 l0, Vec2 l1, Vec2 t0, Vec2 t1) {
        if (l1.x - l0.x == 0.0f || l1.y - l0.y == 0.0f) return;
        const Rect& p = s.painted;
        if (!cutAxis(l0.x, l1.x, t0.x, t1.x, p.x, p.x + p.w)) return;
        if (!cutAxis(l0.y, l1.y, t0.y, t1.y, p.y, p.y + p.h)) return;
        int i0 = vertex(l0, t0);
        int i1 = vertex({l1.x, l0.y}, {t1.x, t0.y});
        int i2 = vertex(l1, t1);
        int i3 = vertex({l0.x, l1.y}, {t0.x, t1.y});
        out.indices.insert(out.indices.end(), {i0, i1, i2, i0, i2, i3});
    }
};

// Cuts [0,1] of the quad where the repeating texture coordinate t0 + l*(t1-t0)
// crosses a whole number; each piece carries its own 0..1 texture span.
struct Piece { float l0, l1, s0, s1; };

int repeatPieces(float t0, float span, Piece* out, int maxPieces) {
    if (std::fabs(span) < 1e-6f) {
        float f = t0 - std::floor(t0);
        out[0] = {0, 1, f, f};
        return 1;
    }
    if (std::fabs(span) > maxPieces) {  // too many repeats: squeeze into the budget
        span = span > 0 ? float(maxPieces) : -float(maxPieces);
    }
    int n = 0;
    float l = 0.0f;
    float t = t0;
    const float t1 = t0 + span;
    while (l < 1.0f && n < maxPieces + 2) {
        // the whole-number cell t is in, and the edge of it we travel towards
        float cell = span > 0 ? std::floor(t) : std::ceil(t) - 1.0f;
        float boundary = span > 0 ? cell + 1.0f : cell;
        float lEnd = std::min(1.0f, (boundary - t0) / span);
        if (lEnd <= l) lEnd = std::min(1.0f, l + 1e-4f);
        float tEnd = t0 + span * lEnd;
        if (lEnd >= 1.0f) tEnd = t1;
        // Within its cell by construction, but rounding can land a hair outside: held to 0..1.
        out[n++] = {l, lEnd, clamp01(t - cell), clamp01(tEnd - cell)};
        l = lEnd;
        t = tEnd;
    }
    return n;
}

void appendTiled(Emitter& e) {
    constexpr int kMax = QuadMesh::kMaxTilesPerAxis;
    Piece xs[kMax + 2], ys[kMax + 2];
    int nx = repeatPieces(e.s.tileOffset.x, e.s.tileScale.x, xs, kMax);
    int ny = repeatPieces(e.s.tileOffset.y, e.s.tileScale.y, ys, kMax);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            e.rect({xs[i].l0, ys[j].l0}, {xs[i].l1, ys[j].l1}, {xs[i].s0, ys[j].s0}, {xs[i].s1, ys[j].s1});
}

void appendSliced(Emitter& e) {
    const float* q = e.s.sliceQuad;
    const float* t = e.s.sliceTex;
    float lx[4] = {0, q[0], 1 - q[2], 1};
    float ly[4] = {0, q[1], 1 - q[3], 1};
    float tx[4] = {0, t[0], 1 - t[2], 1};
    float ty[4] = {0, t[1], 1 - t[3], 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            e.rect({lx[i], ly[j]}, {lx[i + 1], ly[j + 1]}, {tx[i], ty[j]}, {tx[i + 1], ty[j + 1]});
}

// Where the ray from the centre at `angle` (clockwise from up) leaves the
// unit square, in unit-square coordinates.
Vec2 edgePoint(float angle) {
    float dx = std::sin(angle), dy = std::cos(angle);
    float k = std::min(std::fabs(dx) > 1e-6f ? 0.5f / std::fabs(dx) : 1e9f,
                       std::fabs(dy) > 1e-6f ? 0.5f / std::fabs(dy) : 1e9f);
    return {0.5f + dx * k, 0.5f + dy * k};
}

void appendRadial(Emitter& e) {
    const float fill = clamp01(e.s.fill);
    if (fill <= 0.0f) return;
    if (fill >= 1.0f) { e.rect({0, 0}, {1, 1}, {0, 0}, {1, 1}); return; }
    constexpr float kTwoPi = 6.28318530718f;
    const float end = fill * kTwoPi;
    // Corners sit at 45, 135, 225, 315 degrees of the unit square, whatever the
    // quad's final shape, because angles are measured before the quad is stretched.
    const float corners[4] = {kTwoPi / 8, 3 * kTwoPi / 8, 5 * kTwoPi / 8, 7 * kTwoPi / 8};
    const int centre = e.vertex({0.5f, 0.5f}, {0.5f, 0.5f});
    int prev = e.vertex({0.5f, 1.0f}, {0.5f, 1.0f});
    for (float c : corners) {
        if (c >= end) break;
        Vec2 p = edgePoint(c);
        int cur = e.vertex(p, p);
        e.out.indices.insert(e.out.indices.end(), {centre, prev, cur});
        prev = cur;
    }
    Vec2 p = edgePoint(end);
    int last = e.vertex(p, p);
    e.out.indices.insert(e.out.indices.end(), {centre, prev, last});
}

}  // namespace

void QuadMesh::append(MeshBuffer& out, std::size_t batchFirstVertex, const QuadShape& shape) {
    Emitter e{out, batchFirstVertex, shape, to8(shape.color.r), to8(shape.color.g), to8(shape.color.b), to8(shape.color.a)};
    switch (shape.mode) {
        case QuadMode::Simple: e.rect({0, 0}, {1, 1}, {0, 0}, {1, 1}); break;
        case QuadMode::Sliced: appendSliced(e); break;
        case QuadMode::Tiled: appendTiled(e); break;
        case QuadMode::Radial: appendRadial(e); break;
    }
}

}  // namespace hl
