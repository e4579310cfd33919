/*
 * Checks the points, colours and texture coordinates of lines, and the life of a trail's points
 * from birth to expiry. The line tests ask LineRenderer for its command or world points directly,
 * without running a frame. The trail tests move a hen and tick the engine, since points are added
 * and dropped as frames pass, and their expected counts come from frames at 60 per second. When an
 * owner is destroyed or detach is called, the ribbon passes to a separate object named "Hen
 * (trail)", which the tests look up in the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FxFixture.h"
#include "platform/core/GameObject.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/TrailRenderer.h"
#include "platform/render/LineMesh.h"
#include "platform/render/Sprite.h"

namespace hl {
namespace {

using test::FxEngine;

// Texture u along the strip's top edge (every other vertex pair starts a piece).
std::vector<std::pair<float, float>> pieceSpans(const LineCommand& c, std::span<const Vec2> pts) {
    // Builds the strip without a renderer, under an identity transform. Each piece has four
    // vertices, with the first and the fourth giving u at its start and end; the loop bound keeps
    // i + 3 inside the array.
    MeshBuffer mesh;
    LineMesh::append(mesh, 0, c, pts, Affine2{}, LineTexture{0.0f, 0.0f, 1.0f, 1.0f, true});
    std::vector<std::pair<float, float>> spans;
    for (std::size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) spans.push_back({mesh.vertices[i].u, mesh.vertices[i + 3].u});
    return spans;
}

TEST(LineTexture, TileRepeatsByLengthStretchSpansOnce) {
    FxEngine fx;
    auto* line = fx.object("Rope")->addComponent<LineRenderer>();
    line->useWorldSpace = true;
    // Segments of 2 and 1, so the line is 3 long.
    line->setPositions(std::vector<Vec2>{{0, 0}, {2, 0}, {3, 0}});
    Sprite texture;  // a stand-in: only its presence matters for the strip's texture coordinates

    line->textureMode = LineTextureMode::Tile;
    line->tilesPerUnit = 1.0f;
    const LineCommand tiled = line->command(&texture, 0);
    EXPECT_FLOAT_EQ(tiled.tilesPerUnit, 1.0f);
    const auto tiles = pieceSpans(tiled, line->points);
    // Two segments give three pieces because the longer one is cut where the texture repeats, and
    // u starts again from 0 at each cut.
    ASSERT_EQ(tiles.size(), 3u) << "three metres, one repeat each";
    for (const auto& [u0, u1] : tiles) {
        EXPECT_NEAR(u0, 0.0f, 1e-4f);
        EXPECT_NEAR(u1, 1.0f, 1e-4f);
    }

    line->tilesPerUnit = 2.0f;
    EXPECT_EQ(pieceSpans(line->command(&texture, 0), line->points).size(), 6u);

    line->textureMode = LineTextureMode::Stretch;
    const LineCommand stretched = line->command(&texture, 0);
    // Zero tiles per unit is how the command says the texture is stretched.
    EXPECT_EQ(stretched.tilesPerUnit, 0.0f);
    const auto once = pieceSpans(stretched, line->points);
    ASSERT_EQ(once.size(), 2u);  // one piece per segment, u running 0..1 over the whole line
    EXPECT_NEAR(once[0].first, 0.0f, 1e-4f);
    // The first segment covers 2 of the 3 units of length, so u reaches 2/3 there and not one
    // half.
    EXPECT_NEAR(once[0].second, 2.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(once[1].second, 1.0f, 1e-4f);

    line->textureMode = LineTextureMode::Tile;
    EXPECT_EQ(line->command(nullptr, 0).tilesPerUnit, 0.0f) << "no texture, nothing to tile";
}

TEST(LinePoints, LocalPointsFollowTheObjectAndBadIndicesAreIgnored) {
    FxEngine fx;
    GameObject* o = fx.object("Beam", {5, 0});
    o->setRotation(90.0f);
    auto* line = o->addComponent<LineRenderer>();
    line->setPositionCount(2);
    // An index has to be below the count, so the count is set first. Turned by 90 degrees, (1, 0)
    // becomes (0, 1), and the object's place moves it to (5, 1).
    line->setPosition(1, {1, 0});
    line->setPosition(7, {9, 9});  // logged, ignored
    ASSERT_EQ(line->positionCount(), 2);
    const auto world = line->worldPoints();
    EXPECT_NEAR(world[0].x, 5.0f, 1e-5f);
    EXPECT_NEAR(world[1].x, 5.0f, 1e-5f);
    EXPECT_NEAR(world[1].y, 1.0f, 1e-5f);
    line->useWorldSpace = true;
    EXPECT_EQ(line->worldPoints()[1], (Vec2{1, 0}));
    line->setPositionCount(3);
    EXPECT_EQ(line->position(2), (Vec2{1, 0})) << "a grown line repeats its last point";
}

TEST(LineColour, TintMultipliesTheGradient) {
    FxEngine fx;
    auto* line = fx.object("Laser")->addComponent<LineRenderer>();
    line->color = {1.0f, 0.5f, 1.0f, 0.5f};
    line->startColor = {1, 1, 0, 1};
    line->endColor = {0, 1, 1, 1};
    const LineCommand c = line->command(nullptr, 3);
    // The tint multiplies each end by channel: green 0.5 x 1 and alpha 0.5 x 1 at both ends, while
    // a zero in the gradient stays zero.
    EXPECT_EQ(c.colorStart, (Color{1.0f, 0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(c.colorEnd, (Color{0.0f, 0.5f, 1.0f, 0.5f}));
    EXPECT_EQ(c.layer, 3);
}

// A hen running right at 12 m/s, leaving a trail.
struct RunningHen {
    explicit RunningHen(FxEngine& fx, float time = 0.25f, float minDistance = 0.1f) {
        hen = fx.object("Hen");
        trail = hen->addComponent<TrailRenderer>();
        trail->time = time;
        trail->minVertexDistance = minDistance;
    }
    // Moves first and ticks second, so each frame's trail update sees the new position. The
    // default 0.2 per frame at 60 frames a second makes the 12 m/s.
    void run(FxEngine& fx, int frames, float step = 0.2f) {
        for (int i = 0; i < frames; ++i) {
            hen->setPosition(hen->position() + Vec2{step, 0});
            fx.frame();
        }
    }
    GameObject* hen;
    TrailRenderer* trail;
};

TEST(Trail, PointsExpireAfterTheirTime) {
    FxEngine fx;
    RunningHen h(fx);
    // Half a second, twice the trail's time, with the age limit checked after every frame. The
    // 1e-9 absorbs rounding in the summed clock.
    for (int i = 0; i < 30; ++i) {
        h.run(fx, 1);
        for (const TrailPoint& p : h.trail->trailPoints()) EXPECT_LE(h.trail->clock() - p.born, 0.25 + 1e-9);
    }
    // Each 0.2 step exceeds the 0.1 minimum, so every frame adds a point, and 0.25 s x 60 keeps
    // about 15 alive. One either way allows for rounding at the expiry edge.
    EXPECT_GE(h.trail->trailPoints().size(), 14u);
    EXPECT_LE(h.trail->trailPoints().size(), 16u);
    const auto drawn = h.trail->drawnPoints();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.front(), h.hen->position()) << "the head leads";
    EXPECT_LT(drawn.back().x, drawn.front().x);

    // 20 frames are 0.33 s, longer than the 0.25 s a point lives.
    fx.frames(20);  // standing still
    EXPECT_LE(h.trail->trailPoints().size(), 1u);
    EXPECT_LT(h.trail->drawnPoints().size(), 2u) << "nothing left to draw";
}

TEST(Trail, MinVertexDistanceThinsPointsAndEmittingOffStopsThem) {
    FxEngine fx;
    RunningHen h(fx, 10.0f, 0.1f);
    // 20 x 0.05 covers 1 unit, and one point per 0.1 makes about 10. The 10 s trail time keeps
    // expiry out of the count.
    h.run(fx, 20, 0.05f);
    EXPECT_NEAR(double(h.trail->trailPoints().size()), 10.0, 1.0);
    h.trail->emitting = false;
    const std::size_t before = h.trail->trailPoints().size();
    h.run(fx, 10);
    EXPECT_EQ(h.trail->trailPoints().size(), before);
    h.trail->Clear();
    EXPECT_TRUE(h.trail->trailPoints().empty());
}

TEST(Trail, DestroyedOwnerLeavesTheTrailFadingThenItGoes) {
    FxEngine fx;
    RunningHen h(fx);
    h.trail->sortingLayer = "Effect";
    h.run(fx, 10);
    // Copied now, because the hen is gone after the next frame.
    const Vec2 last = h.hen->position();
    fx.engine->destroy(h.hen);
    fx.frame();
    GameObject* ghost = fx.scene().find("Hen (trail)");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(fx.scene().find("Hen"), nullptr);
    auto* left = ghost->getComponent<TrailRenderer>();
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->detached());
    EXPECT_EQ(left->sortingLayer, "Effect");
    EXPECT_FALSE(left->trailPoints().empty());
    EXPECT_EQ(left->trailPoints().back().position, last) << "the ribbon ends where the hen was";

    fx.frame();
    bool drawn = false;
    const DrawList& list = fx.view->lastDrawList();
    for (const DrawEntry& e : list.sorted()) drawn = drawn || e.kind == DrawKind::Line;
    EXPECT_TRUE(drawn) << "the orphaned trail is still drawn";

    std::size_t previous = left->trailPoints().size();
    // The ghost removes itself once its ribbon has faded, which would leave the pointer dangling,
    // so each pass looks it up again before reading it.
    for (int i = 0; i < 6 && fx.scene().find("Hen (trail)"); ++i) {
        EXPECT_LE(left->trailPoints().size(), previous) << "it only shrinks";
        previous = left->trailPoints().size();
        fx.frame();
    }
    // With these, 20 frames have passed since the destroy, 0.33 s against a trail time of 0.25 s.
    fx.frames(12);  // past its time
    EXPECT_EQ(fx.scene().find("Hen (trail)"), nullptr);
}

TEST(Trail, DetachHandsTheRibbonOverAndStartsAfresh) {
    FxEngine fx;
    RunningHen h(fx);
    h.run(fx, 5);
    GameObject* ghost = h.trail->detach();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(h.trail->trailPoints().empty());
    EXPECT_GE(ghost->getComponent<TrailRenderer>()->trailPoints().size(), 5u);
    h.run(fx, 3);
    EXPECT_FALSE(h.trail->trailPoints().empty()) << "the owner keeps trailing";
    EXPECT_EQ(h.trail->detach() != nullptr, true);

    h.trail->detachOnDestroy = false;
    h.run(fx, 3);
    fx.engine->destroy(h.hen);
    fx.frame();
    // Both ghosts share a name, so they are counted among the roots instead of found by name. Only
    // 7 frames, 0.12 s, have passed since the first hand-over, so neither has faded yet.
    int ghosts = 0;
    for (const auto& r : fx.scene().roots()) ghosts += r->name() == "Hen (trail)";
    EXPECT_EQ(ghosts, 2) << "the two handed over, none for the opted-out destroy";
}

}  // namespace
}  // namespace hl
