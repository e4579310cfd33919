#include <gtest/gtest.h>

#include "BodyFixture.h"

using namespace hl;
using namespace hl::test;

namespace {
using Lines = std::vector<std::string>;

// A trigger zone at the origin and a weightless visitor far to the left.
struct ZoneScene {
    BodyFixture f;
    GameObject* zone = nullptr;
    GameObject* hen = nullptr;
    ZoneScene() {
        zone = f.ground("zone", {0, 0}, {2, 2});
        zone->getComponent<BoxCollider2D>()->isTrigger = true;
        hen = f.crate("hen", {-10, 0}, 0.0f);
        f.steps(1);
        f.take();
    }
    void enter() {
        hen->setPosition({0, 0});
        f.steps(1);
    }
};
}  // namespace

TEST(Reports, TriggerEnterStayExitReachBothObjectsInOrder) {
    ZoneScene s;
    s.enter();
    EXPECT_EQ(s.f.take(), (Lines{"zone.triggerEnter:hen", "hen.triggerEnter:zone"}));
    s.f.steps(2);
    EXPECT_EQ(s.f.take(), (Lines{"zone.triggerStay:hen", "hen.triggerStay:zone", "zone.triggerStay:hen",
                                 "hen.triggerStay:zone"}));
    s.hen->setPosition({-10, 0});
    s.f.steps(2);
    EXPECT_EQ(s.f.take(), (Lines{"zone.triggerExit:hen", "hen.triggerExit:zone"}));
    // Triggers carry no contact geometry.
    EXPECT_EQ(s.zone->getComponent<ContactLog>()->last.normal, Vec2(0, 0));
}

TEST(Reports, SwitchingTheVisitorOffEndsTheTouch) {
    struct Case {
        const char* name;
        void (*off)(GameObject*);
        void (*on)(GameObject*);
        Lines exits;
    };
    const Case cases[] = {
        // A disabled collider still has a live object: it hears its own exit.
        {"collider disabled", [](GameObject* o) { o->getComponent<BoxCollider2D>()->setEnabled(false); },
         [](GameObject* o) { o->getComponent<BoxCollider2D>()->setEnabled(true); },
         {"zone.triggerExit:hen", "hen.triggerExit:zone"}},
        // An inactive object hears nothing.
        {"object deactivated", [](GameObject* o) { o->setActive(false); }, [](GameObject* o) { o->setActive(true); },
         {"zone.triggerExit:hen"}},
        {"body not simulated", [](GameObject* o) { o->getComponent<Rigidbody2D>()->simulated = false; },
         [](GameObject* o) { o->getComponent<Rigidbody2D>()->simulated = true; },
         {"zone.triggerExit:hen", "hen.triggerExit:zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneScene s;
        s.enter();
        s.f.take();
        c.off(s.hen);
        s.f.steps(1);
        EXPECT_EQ(s.f.take(), c.exits);
        s.f.steps(2);
        EXPECT_EQ(s.f.take(), Lines{});
        c.on(s.hen);
        s.f.steps(1);
        EXPECT_EQ(s.f.take(), (Lines{"zone.triggerEnter:hen", "hen.triggerEnter:zone"}));
    }
}

TEST(Reports, ReportsToGoneOrSwitchedOffReceiversAreDropped) {
    ZoneScene s;
    s.enter();
    s.f.take();
    // A zone hook switches the hen off before the hen's own report of the
    // same step: the hen hears nothing, the zone then hears the exit.
    struct Shoo : Component {
        Ref<GameObject> target;
        void onTriggerStay(const ContactReport&) override {
            if (target) target->setActive(false);
        }
    };
    s.zone->addComponent<Shoo>()->target = s.hen;
    s.f.steps(1);
    EXPECT_EQ(s.f.take(), (Lines{"zone.triggerStay:hen"}));
    s.f.steps(1);
    EXPECT_EQ(s.f.take(), (Lines{"zone.triggerExit:hen"}));
    s.hen->setActive(true);
    s.zone->getComponent<Shoo>()->target = nullptr;
    s.f.steps(1);
    s.f.take();

    // The hen is destroyed: nobody hears about a collider that is gone, and nothing breaks.
    // The hen goes at the end of the frame it is destroyed in.
    s.f.engine->destroy(s.hen);
    s.f.steps(1);
    EXPECT_EQ(s.f.take(), (Lines{"zone.triggerStay:hen", "hen.triggerStay:zone"}));
    s.f.steps(3);
    EXPECT_EQ(s.f.take(), Lines{});
    EXPECT_EQ(s.f.physics->world().bodyCount(), 1u);
}

TEST(Reports, ChildCollidersReportToTheirObjectAndTheBodyObject) {
    BodyFixture f;
    GameObject* zone = f.ground("zone", {0, 0}, {2, 2});
    zone->getComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* hen = f.crate("hen", {-10, 0}, 0.0f);
    GameObject* beak = f.engine->scene().createObject("beak", hen);
    beak->setLocalPosition({10.5f, 0});  // reaches into the zone while the hen stays out
    beak->addComponent<CircleCollider2D>()->radius = 0.2f;
    beak->addComponent<ContactLog>();
    f.steps(1);
    EXPECT_EQ(f.take(), (Lines{"zone.triggerEnter:beak", "beak.triggerEnter:zone", "hen.triggerEnter:zone"}));
    EXPECT_EQ(hen->getComponent<ContactLog>()->last.ownCollider, beak->getComponent<CircleCollider2D>());
}

TEST(Reports, IgnoredLayerPairsNeitherCollideNorTrigger) {
    BodyFixture f(R"({"layers": ["Default", "Player", "Enemy", "Ground"],
                                              "ignore": [["Player", "Enemy"]]})");
    const LayerTable& layers = f.engine->layers();
    ASSERT_EQ(layers.index("Enemy"), 2);
    f.ground("enemy", {0, 0}, {4, 1}, layers.index("Enemy"));
    GameObject* sting = f.ground("sting", {0, -2}, {4, 1}, layers.index("Enemy"));
    sting->getComponent<BoxCollider2D>()->isTrigger = true;
    f.ground("floor", {0, -5}, {10, 1}, layers.index("Ground"));
    GameObject* hen = f.crate("hen", {0, 3}, 1.0f, layers.index("Player"));
    f.steps(200);
    EXPECT_NEAR(hen->position().y, -4.0f, 0.02f);  // fell through the enemy onto the floor
    for (const auto& line : f.take()) {
        EXPECT_EQ(line.find("enemy"), std::string::npos) << line;
        EXPECT_EQ(line.find("sting"), std::string::npos) << line;
    }

    // Changing the matrix during play applies from the next step.
    f.engine->layers().setCollides(layers.index("Player"), layers.index("Enemy"), true);
    f.physics->refreshLayers();
    hen->setPosition({0, -2});
    f.steps(1);
    EXPECT_EQ(f.take().front(), "sting.triggerEnter:hen");
}
