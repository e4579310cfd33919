/*
 * Checks the path finder from grid building to the delivery of answers, using real colliders and a
 * real engine loop. A typical test places shapes first, then calls rebuildGrid, then asks, then
 * steps frames, because the grid takes in the shapes present when it is built and answers come
 * only at a frame's delivery point. Later tests pin down what happens to waiting requests when
 * there is no grid, when the owner is destroyed and when the scene changes. Expected values follow
 * from cell geometry: with 0.5 cells, a point stands for the whole cell around it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "NavigationFixture.h"
#include "platform/body/CircleCollider2D.h"
#include "platform/body/PolygonCollider2D.h"
#include "platform/body/TileGroundCollider.h"
#include "platform/navigation/PathGridArea.h"

namespace hl::test {
namespace {

// A 10x10 area of 0.5 cells centred on the origin.
const Rect kArea{-5.0f, -5.0f, 10.0f, 10.0f};

bool blockedAt(const PathGrid& g, Vec2 p) { return !g.walkable(g.cellAt(p)); }

TEST(PathFinderSystem, GridBlocksOnlyCellsUnderSolidGroundShapes) {
    NavigationFixture f;
    // Covers x from -3.5 to -2.5 and y from -1 to 1, so its faces fall exactly on cell edges.
    f.box("wall", {-3.0f, 0.0f}, {1.0f, 2.0f});
    f.box("triggerOnGround", {0.0f, 3.0f}, {1.0f, 1.0f}, kGround, true);
    f.box("crateOnDefault", {3.0f, 3.0f}, {1.0f, 1.0f}, kDefault);
    // box() has already put the shape into the world, so this checks that disabling takes it out
    // again.
    f.box("switchedOff", {3.0f, -3.0f}, {1.0f, 1.0f})->setEnabled(false);
    auto* rock = f.object("rock", {0.0f, -3.0f}, kGround)->addComponent<CircleCollider2D>();
    rock->radius = 0.6f;
    rock->refresh();
    auto* ramp = f.object("ramp", {2.0f, 0.0f}, kGround)->addComponent<PolygonCollider2D>();
    // Points are relative to the object at (2, 0): in the world the triangle is (2, 0), (4, 0),
    // (4, 2), with its slope along y = x - 2.
    ramp->points = {{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 2.0f}};
    ramp->refresh();
    auto* tiles = f.object("tiles", {-5.0f, 4.0f}, kGround)->addComponent<TileGroundCollider>();
    tiles->cellSize = 0.5f;
    // The lower row spans y 4 to 4.5 and the upper one 4.5 to 5. Only the upper row has a second
    // solid tile, which is why x = -4.25 is blocked at y 4.75 and free at 4.25 below.
    tiles->setCells({"##..", "#..."});  // top row first, from the object up

    ASSERT_TRUE(f.paths->rebuildGrid(kArea, 0.5f));
    const PathGrid& g = *f.paths->grid();
    EXPECT_EQ(g.width(), 20);
    EXPECT_EQ(g.height(), 20);

    EXPECT_TRUE(blockedAt(g, {-3.0f, 0.0f}));
    EXPECT_TRUE(blockedAt(g, {-3.25f, 0.75f}));
    // The wall's faces lie on cell edges: the cells beside them stay free.
    EXPECT_FALSE(blockedAt(g, {-2.25f, 0.0f}));
    EXPECT_FALSE(blockedAt(g, {-3.0f, 1.25f}));

    EXPECT_FALSE(blockedAt(g, {0.0f, 3.0f}));
    EXPECT_FALSE(blockedAt(g, {3.0f, 3.0f}));
    EXPECT_FALSE(blockedAt(g, {3.0f, -3.0f}));

    EXPECT_TRUE(blockedAt(g, {0.0f, -3.0f}));
    // The cell's nearest corner is (0.5, -2.5), about 0.71 from the centre and so outside the 0.6
    // radius, although the circle's bounding square overlaps the cell.
    EXPECT_FALSE(blockedAt(g, {0.75f, -2.25f}));  // a circle does not fill its square's corners

    EXPECT_TRUE(blockedAt(g, {3.75f, 0.25f}));   // under the slope
    // This cell spans x 2 to 2.5 and y 1.5 to 2, while the slope is at most 0.5 high there. It
    // lies inside the triangle's bounding box, so a test by box alone would block it.
    EXPECT_FALSE(blockedAt(g, {2.25f, 1.75f}));  // above it

    EXPECT_TRUE(blockedAt(g, {-4.75f, 4.25f}));
    EXPECT_TRUE(blockedAt(g, {-4.25f, 4.75f}));
    EXPECT_FALSE(blockedAt(g, {-4.25f, 4.25f}));
    EXPECT_FALSE(blockedAt(g, {-3.75f, 4.75f}));
}

TEST(PathFinderSystem, PathGoesAroundAGroundWallButThroughTriggersAndOtherLayers) {
    NavigationFixture f;
    // Reaches from y -4 to 4 in an area from -5 to 5, leaving a gap one unit high at each end.
    f.box("wall", {0.0f, 0.0f}, {1.0f, 8.0f});
    // This trigger and the box on the default layer span the full height of the area. If either
    // one blocked cells, there would be no path at all.
    f.box("mist", {2.5f, 0.0f}, {1.0f, 10.0f}, kGround, true);
    f.box("fox", {-2.5f, 0.0f}, {1.0f, 10.0f}, kDefault);
    f.paths->rebuildGrid(kArea);
    Seeker* s = f.seeker();
    s->ask({-4.0f, 0.1f}, {4.0f, 0.1f});
    f.frames(1);

    ASSERT_EQ(s->answers.size(), 1u);
    const PathResult& r = s->answers[0].result;
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.failure, PathFailure::None);
    // The path ends at the centre of the goal's cell, not at the point asked for: (4, 0.1) lies in
    // the cell from (4, 0) to (4.5, 0.5).
    EXPECT_EQ(r.waypoints.back(), (Vec2{4.25f, 0.25f}));
    // It climbs over the top or under the bottom of the wall, never through it.
    const bool rounds = std::any_of(r.waypoints.begin(), r.waypoints.end(),
                                    [](Vec2 p) { return std::abs(p.y) > 4.0f; });
    EXPECT_TRUE(rounds);
    for (Vec2 p : r.waypoints) EXPECT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.y) < 4.0f) << p.x << "," << p.y;
}

TEST(PathFinderSystem, NoWayThroughFails) {
    NavigationFixture f;
    // As tall as the area itself, so it cuts the grid into two halves with no gap.
    f.box("wall", {0.0f, 0.0f}, {1.0f, 10.0f});
    f.paths->rebuildGrid(kArea);
    Seeker* s = f.seeker();
    s->ask({-4.0f, 0.0f}, {4.0f, 0.0f});
    f.frames(1);
    ASSERT_EQ(s->answers.size(), 1u);
    EXPECT_TRUE(s->answers[0].result.failed);
    EXPECT_EQ(s->answers[0].result.failure, PathFailure::Unreachable);
    EXPECT_TRUE(s->answers[0].result.waypoints.empty());
}

// Asks from update, in frames 2 and 5; another seeker asks twice in frame 5.
class Patrol : public Seeker {
public:
    void update() override {
        const auto frame = engine().clock().frame();
        if (frame == 2) ask({-4.0f, -4.0f}, {4.0f, 4.0f});
        if (frame == 5) ask({4.0f, -4.0f}, {-4.0f, 3.0f});
    }
};

// Plays the scenario in a fresh engine and returns copies of the answers, since the seekers die
// with the fixture. The patrol's two come first and b's two follow, an order the test's indexes
// rely on.
std::vector<Seeker::Answer> playPatrol() {
    NavigationFixture f;
    f.engine->registry().add<Patrol>("Patrol");
    f.box("wall", {0.0f, 0.0f}, {1.0f, 8.0f});
    f.box("shelf", {-2.0f, 2.0f}, {4.0f, 0.5f});
    f.paths->rebuildGrid(kArea);
    auto* a = f.object("a", {})->addComponent<Patrol>();
    Seeker* b = f.seeker("b");
    // After four frames the next one is frame 5, so b's two requests below fall due together with
    // the patrol's second.
    f.frames(4);
    b->ask({-4.5f, 4.5f}, {4.5f, -4.5f});
    b->ask({-1.0f, 0.0f}, {1.0f, 0.0f});
    f.frames(4);
    std::vector<Seeker::Answer> all = a->answers;
    all.insert(all.end(), b->answers.begin(), b->answers.end());
    return all;
}

TEST(PathFinderSystem, TheSameRequestsAnswerOnTheSameFramesWithTheSameWaypoints) {
    const auto first = playPatrol();
    const auto second = playPatrol();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first, second);
    // Asked in update: answered in the same frame's delivery point. Asked
    // between frames: in the next frame.
    EXPECT_EQ(first[0].frame, 2);
    EXPECT_EQ(first[1].frame, 5);
    EXPECT_EQ(first[2].frame, 5);
    EXPECT_EQ(first[3].frame, 5);
    // Both came from b in the same frame, so the ids show that they kept the order in which they
    // were asked.
    EXPECT_LT(first[2].result.requestId, first[3].result.requestId);
}

TEST(PathFinderSystem, IsDoneFollowsTheLastRequest) {
    NavigationFixture f;
    f.paths->rebuildGrid(kArea);
    Seeker* s = f.seeker();
    Seeker* idle = f.seeker("idle");
    // A component that never asked counts as done.
    EXPECT_TRUE(f.paths->isDone(*s));
    s->ask({-4.0f, 0.0f}, {4.0f, 0.0f});
    // A newer request does not replace the older one: both are answered, as the count of two below
    // shows.
    s->ask({-4.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_FALSE(f.paths->isDone(*s));
    EXPECT_TRUE(f.paths->isDone(*idle));
    f.frames(1);
    EXPECT_TRUE(f.paths->isDone(*s));
    EXPECT_EQ(s->answers.size(), 2u);
    EXPECT_EQ(f.paths->pendingCount(), 0u);
}

TEST(PathFinderSystem, WithoutAGridARequestFailsAtTheDeliveryPoint) {
    NavigationFixture f;
    Seeker* s = f.seeker();
    s->ask({0.0f, 0.0f}, {1.0f, 0.0f});
    // The failure is not reported from inside the request call. It waits for the delivery point
    // like a found path, so a caller sees one timing for both outcomes.
    EXPECT_FALSE(f.paths->isDone(*s));
    EXPECT_TRUE(s->answers.empty());
    f.frames(1);
    ASSERT_EQ(s->answers.size(), 1u);
    EXPECT_TRUE(s->answers[0].result.failed);
    EXPECT_TRUE(f.paths->isDone(*s));
    // A bad area keeps the service without a grid.
    EXPECT_FALSE(f.paths->rebuildGrid({0.0f, 0.0f, 0.0f, 5.0f}));
    EXPECT_FALSE(f.paths->rebuildGrid(kArea, -1.0f));
    // At a million units a side, the area is refused for its size although its numbers are
    // otherwise valid.
    EXPECT_FALSE(f.paths->rebuildGrid({0.0f, 0.0f, 1e6f, 1e6f}));
    EXPECT_FALSE(f.paths->hasGrid());
}

// Asks for a path and is killed in the same lateUpdate, after the frame's
// delivery point: the object is gone before the answer is due.
class DoomedSeeker : public Seeker {
public:
    // Static, because the component is gone by the time the test reads it. The callback captures
    // nothing for the same reason.
    static inline int calls = 0;
    void lateUpdate() override {
        PathFinderSystem::instance()->request(*this, {-4.0f, 0.0f}, {4.0f, 0.0f},
                                              [](const PathResult&) { ++calls; });
        engine().destroy(&gameObject());
    }
};

TEST(PathFinderSystem, ADestroyedOwnerGetsNoCallback) {
    NavigationFixture f;
    f.engine->registry().add<DoomedSeeker>("DoomedSeeker");
    f.paths->rebuildGrid(kArea);
    // The counter is shared by the whole program, so it must be cleared before use.
    DoomedSeeker::calls = 0;
    f.object("doomed", {})->addComponent<DoomedSeeker>();
    // Killed between frames: its object still waits for the end of the next
    // frame when the answer is due.
    Seeker* s = f.seeker();
    // A local counter, so it can still be read after the seeker is destroyed.
    int calls = 0;
    f.paths->request(*s, {-4.0f, 0.0f}, {4.0f, 0.0f}, [&calls](const PathResult&) { ++calls; });
    f.engine->destroy(&s->gameObject());
    f.frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(DoomedSeeker::calls, 0);
    EXPECT_EQ(f.paths->pendingCount(), 0u);
}

TEST(PathFinderSystem, ASceneChangeDropsTheGridAndEveryRequest) {
    NavigationFixture f;
    f.paths->rebuildGrid(kArea);
    Seeker* s = f.seeker();
    auto* carried = f.seeker("carried");
    // Keeps this owner alive across the load, so its missing answer must come from the scene
    // change and not from a dead owner.
    f.engine->dontDestroyOnLoad(&carried->gameObject());
    s->ask({-4.0f, 0.0f}, {4.0f, 0.0f});
    carried->ask({-4.0f, 0.0f}, {4.0f, 0.0f});
    f.engine->scenes().loadNow("Next");
    // Checked before any frame runs: the load itself drops the grid and the requests.
    EXPECT_FALSE(f.paths->hasGrid());
    EXPECT_EQ(f.paths->pendingCount(), 0u);
    EXPECT_TRUE(f.paths->isDone(*carried));
    f.frames(2);
    EXPECT_TRUE(carried->answers.empty());
    // The next stage has no grid yet: its requests fail until it builds one.
    carried->ask({-4.0f, 0.0f}, {4.0f, 0.0f});
    f.frames(1);
    ASSERT_EQ(carried->answers.size(), 1u);
    EXPECT_TRUE(carried->answers[0].result.failed);
}

TEST(PathFinderSystem, ACallbackThatChangesSceneEndsTheDeliveryOfTheOldOnes) {
    NavigationFixture f;
    f.paths->rebuildGrid(kArea);
    auto* carried = f.seeker("carried");
    f.engine->dontDestroyOnLoad(&carried->gameObject());
    int later = 0;
    // Both requests are due in the same delivery. The first callback loads a scene while the
    // second still waits, and that must stop the second although its owner survives.
    f.paths->request(*carried, {-4.0f, 0.0f}, {4.0f, 0.0f},
                     [&](const PathResult&) { f.engine->scenes().loadNow("Next"); });
    f.paths->request(*carried, {-4.0f, 0.0f}, {3.0f, 0.0f}, [&](const PathResult&) { ++later; });
    f.frames(2);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(f.paths->hasGrid());
    EXPECT_TRUE(f.paths->isDone(*carried));
}

TEST(PathFinderSystem, PathGridAreaFromSceneDataBuildsTheGridOnStart) {
    NavigationFixture f;
    f.write("scenes/Stage.json", R"({"objects": [
        {"name": "grid", "position": [10, 2], "components": [{"type": "PathGridArea", "size": [8, 4], "cellSize": 0.25}]},
        {"name": "block", "layer": "Ground", "position": [10, 2], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]}]})");
    f.engine->scenes().loadNow("Stage");
    // The area builds its grid on start, so a frame has to run after the load.
    f.frames(1);
    ASSERT_TRUE(f.paths->hasGrid());
    const PathGrid& g = *f.paths->grid();
    // 8 / 0.25 = 32 columns and 4 / 0.25 = 16 rows. The object's position is the centre of the
    // area, so the origin is (10 - 4, 2 - 2) = (6, 0).
    EXPECT_EQ(g.width(), 32);
    EXPECT_EQ(g.height(), 16);
    EXPECT_EQ(g.origin(), (Vec2{6.0f, 0.0f}));
    EXPECT_TRUE(blockedAt(g, {10.0f, 2.0f}));
    // The block ends at x = 10.5, half a unit short of this point.
    EXPECT_FALSE(blockedAt(g, {11.0f, 2.0f}));
}

}  // namespace
}  // namespace hl::test
