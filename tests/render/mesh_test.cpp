#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/FrameBuilder.h"
#include "platform/render/LineMesh.h"
#include "platform/render/QuadMesh.h"
#include "platform/render/Sprite.h"

namespace hl {
namespace {

// Area covered by the triangles, in output units.
float area(const MeshBuffer& m) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex &p = m.vertices[m.indices[i]], &q = m.vertices[m.indices[i + 1]], &r = m.vertices[m.indices[i + 2]];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

QuadShape unitQuad(QuadMode mode) {
    QuadShape s;
    s.unitToScreen = Affine2::scaling({100, 100});
    s.mode = mode;
    return s;
}

TEST(QuadMesh, RadialFillCoversItsShareClockwiseFromTop) {
    // Fill goes by angle, so area matches the share exactly at every eighth.
    for (float fill : {0.0f, 0.125f, 0.25f, 0.5f, 0.875f, 1.0f}) {
        SCOPED_TRACE(fill);
        QuadShape s = unitQuad(QuadMode::Radial);
        s.fill = fill;
        MeshBuffer m;
        QuadMesh::append(m, 0, s);
        EXPECT_NEAR(area(m), 10000.0f * fill, 1.0f);
    }
    QuadShape between = unitQuad(QuadMode::Radial);
    between.fill = 0.6f;
    MeshBuffer mb;
    QuadMesh::append(mb, 0, between);
    EXPECT_GT(area(mb), 5000.0f);
    EXPECT_LT(area(mb), 6250.0f);

    // A quarter fill lies in the top-right quarter (y up in this test's space).
    QuadShape s = unitQuad(QuadMode::Radial);
    s.fill = 0.25f;
    MeshBuffer m;
    QuadMesh::append(m, 0, s);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_GE(v.x, 50.0f - 1e-3f);
        EXPECT_GE(v.y, 50.0f - 1e-3f);
    }
}

TEST(QuadMesh, TilingCutsAtRepeatsAndMapsEachCellToTheWholeSprite) {
    QuadShape s = unitQuad(QuadMode::Tiled);
    s.u0 = 0.25f; s.u1 = 0.5f;  // the sprite's window in its page
    s.tileScale = {2.0f, 1.0f};
    s.tileOffset = {0.5f, 0.0f};  // cells: half, whole, half
    MeshBuffer m;
    QuadMesh::append(m, 0, s);
    ASSERT_EQ(m.indices.size(), 18u);
    EXPECT_NEAR(area(m), 10000.0f, 1e-2);
    float uMin = 1, uMax = 0;
    for (const MeshVertex& v : m.vertices) { uMin = std::min(uMin, v.u); uMax = std::max(uMax, v.u); }
    EXPECT_NEAR(uMin, 0.25f, 1e-5);  // never samples outside the sprite's window
    EXPECT_NEAR(uMax, 0.5f, 1e-5);
    // The first cell starts half way into the sprite.
    EXPECT_NEAR(m.vertices[0].x, 0.0f, 1e-4);
    EXPECT_NEAR(m.vertices[0].u, 0.375f, 1e-5);

    s.tileScale = {1e6f, 1.0f};  // absurd tiling stays bounded
    MeshBuffer big;
    QuadMesh::append(big, 0, s);
    EXPECT_LE(big.indices.size(), std::size_t(6 * (QuadMesh::kMaxTilesPerAxis + 2)));
}

// A sprite on its page's right edge ends at u = 1: a repeat cut a rounding
// error past its cell's end would ask for u > 1, and SDL drops the whole
// batch of that page for such a coordinate.
TEST(QuadMesh, RepeatsNeverReachPastTheSpriteWindowByRounding) {
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        QuadShape s = unitQuad(QuadMode::Tiled);
        s.u0 = 0.5f; s.u1 = 1.0f;
        s.v0 = 0.5f; s.v1 = 1.0f;
        s.tileScale = {1.0f + 0.173f * float(i), 1.0f + 0.011f * float(i)};
        s.tileOffset = {0.0137f * float(i), -0.0071f * float(i)};
        MeshBuffer m;
        QuadMesh::append(m, 0, s);
        for (const MeshVertex& v : m.vertices) {
            ASSERT_LE(v.u, 1.0f) << "case " << i;
            ASSERT_GE(v.u, 0.5f) << "case " << i;
            ASSERT_LE(v.v, 1.0f) << "case " << i;
            ASSERT_GE(v.v, 0.5f) << "case " << i;
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);
}

TEST(LineMesh, RepeatsNeverReachPastTheSpriteWindowByRounding) {
    LineCommand l;
    l.widthStart = l.widthEnd = 0.28f;
    const LineTexture tex{0.5f, 0.5f, 1.0f, 1.0f, true};
    for (int i = 0; i < 400; ++i) {
        l.tilesPerUnit = 1.0f / 0.28f + 0.01f * float(i % 7);
        const Vec2 pts[] = {{0.1f * float(i), 3.5f}, {0.1f * float(i) + 1.0f + 0.037f * float(i), 4.85f}};
        MeshBuffer m;
        LineMesh::append(m, 0, l, pts, Affine2{}, tex);
        for (const MeshVertex& v : m.vertices) {
            ASSERT_LE(v.u, 1.0f) << "case " << i;
            ASSERT_GE(v.u, 0.5f) << "case " << i;
        }
    }
}

TEST(FrameBuilder, SlicedSpriteKeepsCornerSizeWhenStretched) {
    Sprite sp;
    sp.pixelSize = {48, 48};
    sp.pixelsPerUnit = 48;
    sp.size = {1, 1};
    sp.pivot = {0, 0};
    sp.border = {12, 12, 12, 12};
    SpriteCommand c;
    c.sprite = &sp;
    c.sliced = true;
    c.drawSize = {4, 2};
    QuadShape s = FrameBuilder::spriteShape(c, Affine2::scaling({100, 100}));
    ASSERT_EQ(s.mode, QuadMode::Sliced);
    MeshBuffer m;
    QuadMesh::append(m, 0, s);
    ASSERT_EQ(m.indices.size(), 9u * 6u);
    // First cell is the bottom-left corner: 12 px = 0.25 units = 25 output units, both ways.
    EXPECT_NEAR(m.vertices[1].x - m.vertices[0].x, 25.0f, 1e-3);
    EXPECT_NEAR(m.vertices[3].y - m.vertices[0].y, 25.0f, 1e-3);
    EXPECT_NEAR(area(m), 400.0f * 200.0f, 1.0f);
}

TEST(FrameBuilder, FlipMirrorsAboutThePivot) {
    Sprite sp;
    sp.size = {2, 1};
    sp.pivot = {0.25f, 0.0f};
    SpriteCommand c;
    c.sprite = &sp;
    c.position = {10, 0};
    QuadShape plain = FrameBuilder::spriteShape(c, Affine2{});
    c.flipX = true;
    QuadShape flipped = FrameBuilder::spriteShape(c, Affine2{});
    EXPECT_NEAR(plain.unitToScreen.apply({0, 0}).x, 9.5f, 1e-5);
    EXPECT_NEAR(plain.unitToScreen.apply({1, 0}).x, 11.5f, 1e-5);
    EXPECT_NEAR(flipped.unitToScreen.apply({0, 0}).x, 10.5f, 1e-5);
    EXPECT_NEAR(flipped.unitToScreen.apply({1, 0}).x, 8.5f, 1e-5);
}

TEST(LineMesh, StripHasTheLineWidthAndTilesAlongItsLength) {
    LineCommand l;
    l.widthStart = l.widthEnd = 2.0f;
    const Vec2 pts[] = {{0, 0}, {10, 0}, {10, 10}};
    MeshBuffer m;
    LineMesh::append(m, 0, l, pts, Affine2{}, {});
    // Two 10x2 segments; the mitred corner adds a 1x1 square and loses nothing.
    EXPECT_NEAR(area(m), 40.0f, 0.5f);

    LineTexture tex{0.5f, 0.0f, 0.75f, 1.0f, true};
    l.tilesPerUnit = 0.25f;  // 2.5 repeats over the first segment
    MeshBuffer t;
    LineMesh::append(t, 0, l, std::span(pts, 2), Affine2{}, tex);
    EXPECT_EQ(t.indices.size(), 3u * 6u);
    for (const MeshVertex& v : t.vertices) {
        EXPECT_GE(v.u, 0.5f - 1e-5f);
        EXPECT_LE(v.u, 0.75f + 1e-5f);
    }

    MeshBuffer none;
    const Vec2 same[] = {{1, 1}, {1, 1}};
    LineMesh::append(none, 0, l, same, Affine2{}, {});
    EXPECT_TRUE(none.indices.empty());
}

}  // namespace
}  // namespace hl
