// Trigger and contact reports: phases across steps, the ways a touch ends,
// layers that never touch, contact normals and report order.
#include <algorithm>

#include <gtest/gtest.h>

#include "physics/PhysicsTestScene.h"

namespace hl::test {
namespace {

using Phase = PhysicsEventPhase;
using Kind = PhysicsEventKind;

class PhysicsEventsTest : public PhysicsTestScene {
protected:
    // A weightless box at `at` (it stays where it is put).
    BodyId addFloatingBox(Vec2 at, std::uint64_t userId, ColliderId* collider) {
        // The body stays dynamic, so it can still be given a velocity and takes part in touches;
        // only the pull of gravity is switched off.
        const BodyId body = addDynamicBox(at, userId, collider);
        world.setGravityScale(body, 0.0f);
        return body;
    }

    // Steps the world n times and keeps the phases of one kind that `self` was told, in order. A
    // step without a report adds nothing, so the result can be shorter than n: three steps after a
    // touch ends give just {Exit}.
    std::vector<Phase> phasesOver(ColliderId self, int n, Kind kind) {
        std::vector<Phase> phases;
        for (int i = 0; i < n; ++i) {
            for (const auto& e : stepAndCollect(self)) {
                if (e.kind == kind) phases.push_back(e.phase);
            }
        }
        return phases;
    }
};

TEST_F(PhysicsEventsTest, LandingBoxEntersOnceStaysEveryStepAndExitsWhenLifted) {
    const ColliderId floor = addFloor(1);
    ColliderId box;
    // The box's bottom starts 0.5 m above the floor, so the first steps must bring no report.
    const BodyId body = addDynamicBox({0.0f, 1.0f}, 2, &box);

    std::vector<PhysicsEvent> told;
    int firstTouchStep = -1;
    for (int i = 0; i < 60; ++i) {
        for (const auto& e : stepAndCollect(box)) {
            if (firstTouchStep < 0) firstTouchStep = i;
            told.push_back(e);
        }
    }
    ASSERT_GT(firstTouchStep, 0);  // no report while still in the air
    // One report per step from the first touch on, without gaps or doubles: a first touch in step
    // 20 would give 60 - 20 = 40 reports.
    ASSERT_EQ(told.size(), static_cast<std::size_t>(60 - firstTouchStep));
    EXPECT_EQ(told.front().phase, Phase::Enter);
    // begin() + 1 is valid because the assertions above leave at least one report in the list.
    EXPECT_TRUE(std::all_of(told.begin() + 1, told.end(), [](const PhysicsEvent& e) { return e.phase == Phase::Stay; }));
    for (const auto& e : told) {
        EXPECT_EQ(e.kind, Kind::Contact);
        EXPECT_EQ(e.other.collider, floor);
        EXPECT_EQ(e.other.userId, 1u);
        EXPECT_EQ(e.self.userId, 2u);
        EXPECT_EQ(e.other.layer, layer("Ground"));
    }

    // The box starts falling again from y = 5 but is nowhere near the floor within three steps, so
    // one Exit is the whole story.
    world.teleport(body, {0.0f, 5.0f}, 0.0f);
    EXPECT_EQ(phasesOver(box, 3, Kind::Contact), (std::vector<Phase>{Phase::Exit}));
}

TEST_F(PhysicsEventsTest, ContactNormalPointsFromTheOtherIntoSelf) {
    const ColliderId floor = addFloor(1);
    ColliderId box;
    // At y = 0.49 the bottom is 1 cm below the floor's top, so the touch is there in the very
    // first step.
    addDynamicBox({0.0f, 0.49f}, 2, &box);
    world.step(world.fixedStep());
    const auto events = world.takeEvents();
    ASSERT_EQ(events.size(), 2u);  // one report for each side
    for (const auto& e : events) {
        // Each side gets the normal from its own point of view, so the floor's report has the
        // opposite sign.
        const Vec2 expected = e.self.collider == box ? Vec2{0.0f, 1.0f} : Vec2{0.0f, -1.0f};
        EXPECT_NEAR(e.normal.x, expected.x, 1e-4f);
        EXPECT_NEAR(e.normal.y, expected.y, 1e-4f);
        EXPECT_NEAR(e.point.y, 0.0f, 0.03f);
        EXPECT_NEAR(e.point.x, 0.0f, 0.01f);
        // Whichever side the report is for, the partner of the box must be the floor.
        EXPECT_EQ(e.self.collider == box ? e.other.collider : e.self.collider, floor);
    }

    // Pushed against a wall on its right, the box is told to go left.
    BodyDef wallDef;
    wallDef.type = BodyType::Static;
    wallDef.position = {3.0f, 2.0f};
    const BodyId wall = world.createBody(wallDef);
    const ColliderId wallCollider = world.addCollider(wall, ColliderDef::box({1.0f, 4.0f}));
    ColliderId pusher;
    // The box's right side is at 2.4 and the wall's left face at 2.5, so it has 0.1 m to cover at
    // 2 m/s before the contact.
    const BodyId pusherBody = addFloatingBox({1.9f, 2.0f}, 3, &pusher);
    world.setVelocity(pusherBody, {2.0f, 0.0f});
    // Makes sure the checks inside the loop have run at all; without it the test would pass if the
    // two never met.
    bool seen = false;
    for (int i = 0; i < 10 && !seen; ++i) {
        for (const auto& e : stepAndCollect(pusher)) {
            if (e.other.collider != wallCollider) continue;
            EXPECT_NEAR(e.normal.x, -1.0f, 1e-4f);
            EXPECT_NEAR(e.normal.y, 0.0f, 1e-4f);
            EXPECT_NEAR(e.point.x, 2.5f, 0.03f);
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(PhysicsEventsTest, BoxFallingThroughTriggerEntersStaysThenExits) {
    // The zone covers y = 4 to 6. The box starts with its bottom at 6.5 and is out again once its
    // centre is below 3.5.
    const ColliderId zone = addStaticTrigger({0.0f, 5.0f}, {4.0f, 2.0f}, 50);
    ColliderId box;
    addDynamicBox({0.0f, 7.0f}, 2, &box);

    std::vector<Phase> zoneSees;
    std::vector<Phase> boxSees;
    for (int i = 0; i < 80; ++i) {
        // Steps and takes the events directly, because stepAndCollect() is used for one collider's
        // reports and both sides are wanted here.
        world.step(world.fixedStep());
        for (const auto& e : world.takeEvents()) {
            ASSERT_EQ(e.kind, Kind::Trigger);
            // Trigger reports carry a zero normal, unlike contacts.
            EXPECT_EQ(e.normal, (Vec2{}));
            if (e.self.collider == zone) {
                EXPECT_EQ(e.other.collider, box);
                EXPECT_TRUE(e.self.trigger);
                zoneSees.push_back(e.phase);
            } else {
                EXPECT_EQ(e.other.userId, 50u);
                boxSees.push_back(e.phase);
            }
        }
    }
    ASSERT_GE(zoneSees.size(), 3u);
    // Both sides must be told the same phases in the same order.
    EXPECT_EQ(zoneSees, boxSees);
    EXPECT_EQ(zoneSees.front(), Phase::Enter);
    EXPECT_EQ(zoneSees.back(), Phase::Exit);
    // Leaves out the first and last entry; the size check above makes sure there is at least one
    // Stay between them.
    EXPECT_TRUE(std::all_of(zoneSees.begin() + 1, zoneSees.end() - 1, [](Phase p) { return p == Phase::Stay; }));
}

TEST_F(PhysicsEventsTest, DisabledColliderExitsAtTheNextStepAndReentersWhenEnabled) {
    const ColliderId zone = addStaticTrigger({0.0f, 5.0f}, {4.0f, 4.0f}, 50);
    ColliderId box;
    // The box floats in the middle of the zone, so what changes below comes from the enabled flag
    // and not from movement.
    addFloatingBox({0.0f, 5.0f}, 2, &box);
    EXPECT_EQ(phasesOver(box, 2, Kind::Trigger), (std::vector<Phase>{Phase::Enter, Phase::Stay}));

    world.setColliderEnabled(zone, false);
    EXPECT_FALSE(world.colliderEnabled(zone));
    // Three steps give a single Exit and then silence, not an Exit per step.
    EXPECT_EQ(phasesOver(box, 3, Kind::Trigger), (std::vector<Phase>{Phase::Exit}));
    world.setColliderEnabled(zone, true);
    EXPECT_EQ(phasesOver(box, 2, Kind::Trigger), (std::vector<Phase>{Phase::Enter, Phase::Stay}));

    // The same when it is the visitor's own collider that goes.
    world.setColliderEnabled(box, false);
    // Watched from the zone, since the box is the side that is switched off.
    EXPECT_EQ(phasesOver(zone, 2, Kind::Trigger), (std::vector<Phase>{Phase::Exit}));
}

TEST_F(PhysicsEventsTest, EveryOtherWayATouchEndsAlsoGivesOneExit) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*end)(PhysicsWorld&, BodyId visitor, ColliderId visitorCollider);
    };
    const Case cases[] = {
        {"body destroyed", [](PhysicsWorld& w, BodyId b, ColliderId) { w.destroyBody(b); }},
        {"collider removed", [](PhysicsWorld& w, BodyId, ColliderId c) { w.removeCollider(c); }},
        {"body not simulated", [](PhysicsWorld& w, BodyId b, ColliderId) { w.setSimulated(b, false); }},
        {"moved to a layer the zone ignores",
         [](PhysicsWorld& w, BodyId, ColliderId c) { w.setColliderLayer(c, w.layers().indexOf("Enemy")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsLayers layers = gameLayers();
        // Enemy and Object ignore each other from the start, so moving the box to Enemy later ends
        // its touch with the Object zone without a change to the matrix.
        layers.setCollides(layers.indexOf("Enemy"), layers.indexOf("Object"), false);
        // A new world for each case keeps bodies and unread events of the previous case out of
        // this one. Ids from the old world must not be used afterwards.
        world = PhysicsWorld(PhysicsSettings{}, layers);
        const ColliderId zone = addStaticTrigger({0.0f, 5.0f}, {4.0f, 4.0f}, 50, layer("Object"));
        ColliderId box;
        const BodyId visitor = addFloatingBox({0.0f, 5.0f}, 2, &box);
        EXPECT_EQ(phasesOver(zone, 2, Kind::Trigger), (std::vector<Phase>{Phase::Enter, Phase::Stay}));
        c.end(world, visitor, box);
        world.step(world.fixedStep());
        const auto events = world.takeEvents();
        // One Exit for each side, even in the cases where the visitor's collider no longer exists.
        ASSERT_EQ(events.size(), 2u);
        for (const auto& e : events) EXPECT_EQ(e.phase, Phase::Exit);
        // The order of the two reports is not assumed here, so the zone's own is picked out by id.
        const auto& zoneReport = events[0].self.collider == zone ? events[0] : events[1];
        EXPECT_EQ(zoneReport.other.collider, box);
        EXPECT_EQ(zoneReport.other.userId, 2u);  // still known after the collider is gone
        EXPECT_EQ(phasesOver(zone, 2, Kind::Trigger), std::vector<Phase>{});
    }
}

TEST_F(PhysicsEventsTest, LayerMatrixStopsContactsAndTriggers) {
    PhysicsLayers layers = gameLayers();
    const int enemy = layers.indexOf("Enemy");
    const int ground = layers.indexOf("Ground");
    layers.setCollides(enemy, ground, false);
    // Needed for the trigger below, which is on the Enemy layer like the box that falls through
    // it.
    layers.setCollides(enemy, enemy, false);
    world = PhysicsWorld(PhysicsSettings{}, layers);

    addFloor(1);  // Ground
    ColliderId enemyBox;
    const BodyId enemyBody = addDynamicBox({0.0f, 1.0f}, 2, &enemyBox, enemy);
    // Covers y = -3 to -1, under the floor. The box must first pass the floor to get there.
    addStaticTrigger({0.0f, -2.0f}, {4.0f, 2.0f}, 50, enemy);  // an Enemy trigger it falls through
    ColliderId playerBox;
    const BodyId player = addDynamicBox({3.0f, 1.0f}, 3, &playerBox, layers.indexOf("Player"));

    int enemyReports = 0;
    for (int i = 0; i < 60; ++i) enemyReports += static_cast<int>(stepAndCollect(enemyBox).size());
    EXPECT_EQ(enemyReports, 0);
    // Below -3 the centre has passed the trigger's whole height, so the zero reports above cover
    // both the floor and the trigger.
    EXPECT_LT(world.position(enemyBody).y, -3.0f);      // fell through the floor
    EXPECT_NEAR(world.position(player).y, 0.5f, 0.03f);  // the player did not
    EXPECT_TRUE(world.isTouching(playerBox, LayerMask::of(ground)));
    EXPECT_FALSE(world.isTouching(playerBox, LayerMask::of(enemy)));

    // Changing the matrix while touching ends the touch at the next step.
    PhysicsLayers noPlayerGround = layers;
    // Works on a copy; the running world keeps its old matrix until setLayers().
    noPlayerGround.setCollides(layers.indexOf("Player"), ground, false);
    world.setLayers(noPlayerGround);
    EXPECT_EQ(phasesOver(playerBox, 1, Kind::Contact), (std::vector<Phase>{Phase::Exit}));
}

TEST_F(PhysicsEventsTest, TurningIntoATriggerWhileTouchingEndsTheContactAndStartsATrigger) {
    const ColliderId floor = addFloor(1);
    ColliderId box;
    addDynamicBox({0.0f, 0.49f}, 2, &box);
    steps(3);
    // Throws away the reports of the landing so that the next call returns those of the change
    // alone.
    world.takeEvents();
    world.setTrigger(floor, true);
    world.step(world.fixedStep());
    std::vector<std::pair<Kind, Phase>> seen;
    for (const auto& e : world.takeEvents()) {
        if (e.self.collider == box) seen.emplace_back(e.kind, e.phase);
    }
    // The touch changes its kind within one step, and the Exit of the old contact has to come
    // before the Enter of the new trigger.
    EXPECT_EQ(seen, (std::vector<std::pair<Kind, Phase>>{{Kind::Contact, Phase::Exit}, {Kind::Trigger, Phase::Enter}}));
}

TEST_F(PhysicsEventsTest, ReportsOfAStepAreSortedBySelfThenOther) {
    addFloor(1);
    // The boxes stand at x = -4, -2.5, -1, 0.5, 2 and 3.5. Being 1 m wide they leave gaps of 0.5 m
    // and do not touch one another.
    for (int i = 0; i < 6; ++i) addDynamicBox({static_cast<float>(i) * 1.5f - 4.0f, 0.49f}, 10u + i);
    addStaticTrigger({0.0f, 0.5f}, {20.0f, 1.0f}, 50);
    world.step(world.fixedStep());
    const auto events = world.takeEvents();
    // That makes 24. The zone and the floor meet at y = 0 as well, but two static bodies add no
    // report to the count.
    ASSERT_EQ(events.size(), 6u * 2u * 2u);  // floor and zone, both sides
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(), [](const PhysicsEvent& a, const PhysicsEvent& b) {
        // Compares by self and falls back to other when self is equal, so all reports for one
        // collider stand together.
        return a.self.collider != b.self.collider ? a.self.collider < b.self.collider
                                                  : a.other.collider < b.other.collider;
    }));
    EXPECT_TRUE(world.takeEvents().empty());  // drained
}

TEST_F(PhysicsEventsTest, ChangingTheShapeOfATouchingColliderKeepsTheTouch) {
    addFloor(1);
    ColliderId box;
    addDynamicBox({0.0f, 0.49f}, 2, &box);
    EXPECT_EQ(phasesOver(box, 1, Kind::Contact), (std::vector<Phase>{Phase::Enter}));
    // The definition is built afresh, so the box's user id has to be filled in again.
    ColliderDef wider = ColliderDef::box({2.0f, 1.0f});
    wider.userId = 2;
    ASSERT_TRUE(world.updateCollider(box, wider));
    // Replacing the shape must not look like an Exit followed by a new Enter.
    EXPECT_EQ(phasesOver(box, 2, Kind::Contact), (std::vector<Phase>{Phase::Stay, Phase::Stay}));
}

}  // namespace
}  // namespace hl::test
