// Bodies drawn between physics steps: smooth at any frame rate, while the
// simulation itself stays exactly as without the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "BodyFixture.h"

using namespace hl;
using namespace hl::test;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Walks like the chicken: sets its position every physics step.
class StepWalker : public Component {
public:
    float speed = 3.0f;
    void fixedUpdate() override {
        gameObject().setPosition(gameObject().position() + Vec2{speed * 0.02f, 0.0f});
    }
};

// Moves its object to `to` once, in update: outside any physics step.
class UpdateTeleporter : public Component {
public:
    std::optional<Vec2> to;
    void update() override {
        if (to) gameObject().setPosition(*to);
        to.reset();
    }
};

struct Pose2 {
    Vec2 position{};
    float rotation = 0.0f;
    bool operator==(const Pose2&) const = default;
};

enum class Mover { Velocity, FixedUpdateWalk };

GameObject* mover(BodyFixture& f, Mover how, bool interpolate) {
    GameObject* o = f.object("mover", {0, 0});
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->bodyType = Rigidbody2D::kKinematic;
    rb->interpolate = interpolate;
    if (how == Mover::Velocity) {
        rb->setVelocity({3.0f, 0.0f});
        rb->setAngularVelocity(90.0f);
    } else {
        o->addComponent<StepWalker>();
    }
    return o;
}

Vec2 drawn(BodyFixture& f, const GameObject& o) { return DrawPoseSource::drawnPositionOf(*f.engine, o); }

struct Frames {
    std::vector<Pose2> simulated;
    std::vector<Pose2> drawn;
};

// Sixty frames of a mover; one engine at a time, since bodies join the running engine's world.
Frames sixtyFrames(Mover how, bool interpolate) {
    BodyFixture f;
    GameObject* o = mover(f, how, interpolate);
    Frames run;
    for (int frame = 0; frame < 60; ++frame) {
        f.engine->tick(kFrame);
        run.simulated.push_back({o->position(), o->rotation()});
        DrawPose pose;
        run.drawn.push_back(f.physics->drawPose(*o, pose) ? Pose2{pose.drawnPosition, pose.drawnRotation}
                                                          : Pose2{o->position(), o->rotation()});
        EXPECT_EQ(drawn(f, *o), run.drawn.back().position);
    }
    return run;
}

}  // namespace

TEST(Interpolation, ConstantSpeedIsDrawnEvenlyAtSixtyFramesAndLeavesTheSimulationAlone) {
    for (Mover how : {Mover::Velocity, Mover::FixedUpdateWalk}) {
        SCOPED_TRACE(how == Mover::Velocity ? "velocity" : "fixedUpdate walk");
        const Frames smooth = sixtyFrames(how, true);
        const Frames plain = sixtyFrames(how, false);
        // Bit for bit the same simulation with or without drawing between steps.
        EXPECT_EQ(smooth.simulated, plain.simulated);
        EXPECT_EQ(plain.drawn, plain.simulated);
        // After the first two steps the drawn body advances 3 / 60 every frame,
        // never standing still on the frame without a step.
        for (std::size_t i = 3; i < smooth.drawn.size(); ++i) {
            EXPECT_NEAR(smooth.drawn[i].position.x - smooth.drawn[i - 1].position.x, 3.0f / 60.0f, 1e-4f) << i;
            if (how == Mover::Velocity) {
                EXPECT_NEAR(smooth.drawn[i].rotation - smooth.drawn[i - 1].rotation, 90.0f / 60.0f, 1e-3f) << i;
            }
        }
        // Drawn at most one step behind the simulation.
        const float behind = smooth.simulated.back().position.x - smooth.drawn.back().position.x;
        EXPECT_GE(behind, 0.0f);
        EXPECT_LE(behind, 3.0f * 0.02f + 1e-5f);
    }
}

TEST(Interpolation, TeleportsAreDrawnAtOnceWithoutSliding) {
    BodyFixture f;
    GameObject* o = mover(f, Mover::FixedUpdateWalk, true);
    auto* teleporter = o->addComponent<UpdateTeleporter>();
    for (int i = 0; i < 10; ++i) f.engine->tick(kFrame);
    ASSERT_NE(drawn(f, *o), o->position());  // drawn between steps while walking

    // In update: the frame that moves it already draws it there.
    teleporter->to = Vec2{20.0f, 5.0f};
    f.engine->tick(kFrame);
    EXPECT_EQ(drawn(f, *o), Vec2(20.0f, 5.0f));

    // Between frames (a respawn by a menu, a loader): the next steps walk on
    // from the new place instead of sliding there from the old one.
    o->setPosition({-30.0f, 1.0f});
    f.engine->tick(kFrame);
    EXPECT_NEAR(drawn(f, *o).x, -30.0f, 2 * 3.0f * 0.02f);
    EXPECT_EQ(drawn(f, *o).y, 1.0f);
}

TEST(Interpolation, BodiesNotInterpolatingAreDrawnWhereTheyAre) {
    BodyFixture f;
    GameObject* off = mover(f, Mover::Velocity, false);
    GameObject* fixed = f.object("post", {0, 0});
    fixed->addComponent<Rigidbody2D>()->bodyType = Rigidbody2D::kStatic;
    fixed->addComponent<StepWalker>();  // moved in steps, but a static body is never smoothed
    GameObject* child = f.object("hat", {0, 1});
    child->setParent(off);
    for (int i = 0; i < 7; ++i) f.engine->tick(kFrame);
    DrawPose pose;
    EXPECT_FALSE(f.physics->drawPose(*off, pose));
    EXPECT_FALSE(f.physics->drawPose(*fixed, pose));
    EXPECT_EQ(drawn(f, *child), child->position());
    EXPECT_EQ(drawn(f, *fixed), fixed->position());
}

TEST(Interpolation, ChildrenMoveWithTheirDrawnBody) {
    BodyFixture f;
    GameObject* body = mover(f, Mover::Velocity, true);
    GameObject* child = f.object("beak", {0.5f, 0});
    child->setParent(body);
    for (int i = 0; i < 10; ++i) f.engine->tick(kFrame);
    DrawPose pose;
    ASSERT_TRUE(f.physics->drawPose(*body, pose));
    // The child keeps its place on the drawn body, turned with it.
    const Vec2 local = child->position() - body->position();
    const Vec2 d = drawn(f, *child) - pose.drawnPosition;
    EXPECT_NEAR(d.length(), local.length(), 1e-5f);
    const float drawnAngle = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
    const float simAngle = std::atan2(local.y, local.x) * 180.0f / 3.14159265f;
    EXPECT_NEAR(drawnAngle - simAngle, pose.rotationDelta(), 1e-3f);
}

TEST(Interpolation, FrozenTimeHoldsTheDrawnPositionStill) {
    BodyFixture f;
    GameObject* o = mover(f, Mover::Velocity, true);
    for (int i = 0; i < 10; ++i) f.engine->tick(kFrame);
    f.engine->clock().setTimeScale(0.0f);
    f.engine->tick(kFrame);
    const Vec2 held = drawn(f, *o);
    const Vec2 simulated = o->position();
    for (int i = 0; i < 10; ++i) {
        f.engine->tick(kFrame);
        EXPECT_EQ(drawn(f, *o), held);
    }
    EXPECT_EQ(o->position(), simulated);
}

TEST(Interpolation, SceneDataCanSwitchItOff) {
    BodyFixture f;
    f.write("scenes/Lift.json", R"({"objects": [
        {"name": "lift", "components": [{"type": "Rigidbody2D", "bodyType": 1, "interpolate": false}]},
        {"name": "crate", "components": [{"type": "Rigidbody2D"}]}]})");
    f.engine->scenes().loadNow("Lift");
    EXPECT_FALSE(f.engine->scene().find("lift")->getComponent<Rigidbody2D>()->interpolate);
    EXPECT_TRUE(f.engine->scene().find("crate")->getComponent<Rigidbody2D>()->interpolate);
}
