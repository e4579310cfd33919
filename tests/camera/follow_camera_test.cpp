// The rig in a running engine: following, damping, the confiner, which
// virtual camera is live, game time and scene data.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraRig.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/body/PolygonCollider2D.h"
#include "platform/camera/CameraConfine.h"
#include "platform/core/Scene.h"
#include "platform/render/NullRenderer.h"
#include "platform/view/RenderSystem.h"

namespace hl::test {
namespace {

// A tolerance of 0 asks for the exact value, which is how the tests below tell a jump or a cut
// from an ease that has merely come close.
void expectNear(Vec2 got, Vec2 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

TEST(FollowCamera, DampingZeroPutsTheViewOnThePlayerInTheSameFrame) {
    CameraRig rig;
    FollowCamera* vcam = rig.addVcam("Stage 1");
    vcam->followOffset = {0, 1.5f};
    vcam->orthographicSize = 7;
    rig.frames(1);
    // Set only after a first frame, because a new live camera starts on its target anyway; by now
    // the view rests at the old place and the jump has to come from the zero damping.
    vcam->setDamping(0, 0, 0);
    // The chicken moves in lateUpdate of an object made after the brain:
    // the brain's late execution order still sees the new place.
    auto* mover = rig.player->addComponent<LateMover>();
    mover->to = {40, -3};
    mover->armed = true;
    rig.frames(1);
    // The chicken's new place plus the follow offset: -3 + 1.5 = -1.5. The virtual camera's own
    // object is moved there as well, not just the main camera.
    expectNear(rig.view(), {40, -1.5f}, 0);
    expectNear(vcam->gameObject().position(), {40, -1.5f}, 0);
    EXPECT_EQ(rig.camera->orthographicSize, 7.0f);
    EXPECT_EQ(rig.brain->liveCamera(), vcam);
}

TEST(FollowCamera, DampedChaseIsTheSameAtThirtyAndSixtyFrames) {
    auto run = [](double dt, int frames) {
        CameraRig rig;
        FollowCamera* vcam = rig.addVcam("Stage 1");
        vcam->setDamping(1.0f, 0.5f, 1.0f);
        rig.frames(1, dt);  // a new live camera starts on its target
        // Moved after the first frame, so that there is a gap to ease over. The 15 frames at 1/30
        // and the 30 at 1/60 both last half a second, so any difference between the runs would
        // come from the step size.
        rig.player->setPosition({10, 4});
        rig.frames(frames, dt);
        return rig.view();
    };
    const Vec2 at30 = run(1.0 / 30.0, 15);
    const Vec2 at60 = run(1.0 / 60.0, 30);
    expectNear(at30, at60);
    // Half a second: 0.01^(0.5 / damping) of the gap is left on each axis.
    expectNear(at60, {10.0f - 10.0f * 0.1f, 4.0f - 4.0f * 0.01f});
}

TEST(FollowCamera, ChangingTargetsOnTheLiveCameraDoesNotCut) {
    CameraRig rig;
    FollowCamera* vcam = rig.addVcam("Stage 1");
    rig.frames(1);
    GameObject* other = rig.engine().scene().createObject("Respawned");
    other->setPosition({20, 0});
    vcam->setFollow(other);
    rig.frames(1);
    // The default damping is left on, so one frame must land strictly between the old target at 0
    // and the new one at 20. Reaching 20 would mean the change of target was treated as a cut.
    EXPECT_GT(rig.view().x, 0.0f);
    EXPECT_LT(rig.view().x, 20.0f);
    // The snap takes effect on the virtual camera's state at once, with no frame in between.
    vcam->snapToTarget();
    expectNear(vcam->state(), {20, 0}, 0);
}

TEST(FollowCamera, ConfinerHoldsTheViewInsideABoxColliderAndDampsItsCorrection) {
    CameraRig rig;
    GameObject* area = rig.engine().scene().createObject("Stage Bounds");
    area->setPosition({10, 0});
    auto* box = area->addComponent<BoxCollider2D>();
    box->size = {40, 20};
    // A trigger collider serves as bounds just as a solid one would.
    box->isTrigger = true;
    FollowCamera* vcam = rig.addVcam("Stage 1");
    vcam->useConfiner = true;
    vcam->confiner = box;
    rig.player->setPosition({100, 100});
    rig.frames(1);
    const Vec2 half = viewHalfExtents(5, 16.0f / 9.0f);
    // The box is 40 x 20 around (10, 0), so its right edge is at 30 and its top at 10. The view's
    // centre stops half a view short of both, at about (21.11, 5).
    expectNear(rig.view(), {30 - half.x, 10 - half.y});

    // With confiner damping the view may leave the bounds briefly, then eases back in.
    vcam->setDamping(0, 0, 0);
    // Follow damping is zero here, so the lag seen next comes from the confiner's correction
    // alone. The 180 frames are three seconds, three damping times, enough to be back within the
    // tolerance.
    vcam->setConfinerDamping(1);
    rig.player->setPosition({-100, 0});
    rig.frames(1);
    EXPECT_LT(rig.view().x, -10 + half.x);
    rig.frames(180);
    expectNear(rig.view(), {-10 + half.x, 0}, 1e-3f);

    // Bounds smaller than the view: centred whatever the player does.
    box->size = {10, 6};
    // The collider was resized while in use, so its bounds have to be read afresh. Without
    // confiner damping the correction is complete in one frame: 10 x 6 is smaller than the view
    // both ways, and the view sits on the box's centre.
    vcam->setConfinerDamping(0);
    rig.frames(1);
    expectNear(rig.view(), {10, 0});
}

TEST(FollowCamera, ConfinerBoundsFollowTheColliderObjectsTransform) {
    CameraRig rig;
    GameObject* o = rig.engine().scene().createObject("Bounds");
    o->setPosition({5, 5});
    o->setRotation(90);
    o->setLocalScale({2, 1});
    auto* box = o->addComponent<BoxCollider2D>();
    box->size = {4, 2};  // 8 x 2 after scale, then stood on end
    const auto boxBounds = colliderWorldBounds(*box);
    ASSERT_TRUE(boxBounds);
    // The quarter turn swaps the scaled sides, 8 x 2 becoming 2 wide and 8 high, while the centre
    // stays at the object's position.
    EXPECT_NEAR(boxBounds->w, 2.0f, 1e-4f);
    EXPECT_NEAR(boxBounds->h, 8.0f, 1e-4f);
    expectNear(boxBounds->center(), {5, 5});

    auto* poly = rig.engine().scene().createObject("Cave")->addComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {30, 0}, {30, 12}, {12, 20}, {0, 12}};
    poly->offset = {-1, -2};
    const auto polyBounds = colliderWorldBounds(*poly);
    ASSERT_TRUE(polyBounds);
    // The bounds are the box around the points, not the outline: x runs 0 to 30 and y 0 to 20, the
    // peak at (12, 20) setting the height, and the offset then shifts the corner to (-1, -2).
    EXPECT_EQ(*polyBounds, (Rect{-1, -2, 30, 20}));
    poly->points.clear();
    // A polygon without points has no bounds, which is an empty result rather than a rectangle of
    // size zero.
    EXPECT_FALSE(colliderWorldBounds(*poly));
}

TEST(FollowCamera, FallbackBoundsAreUsedOnlyWithTheConfinerSwitchedOn) {
    CameraRig rig;
    FollowCamera* vcam = rig.addVcam("Stage 1");
    // No collider is ever assigned in this test, so this rectangle is the only source of bounds.
    // It has no effect until useConfiner is set.
    vcam->confinerBounds = {0, 0, 100, 50};
    rig.player->setPosition({-30, -30});
    rig.frames(1);
    expectNear(rig.view(), {-30, -30});
    vcam->useConfiner = true;
    // The snap drops any easing from the old place, so a single frame shows the confined view:
    // half a view in from the corner (0, 0).
    vcam->snapToTarget();
    rig.frames(1);
    expectNear(rig.view(), viewHalfExtents(5, 16.0f / 9.0f));
}

// The confiner holds in the width the screen really shows: a wide phone's
// view stops further from the level's right end than a 16:9 one, a 4:3 one
// closer; past 21:9 the view is pillarboxed, so 21:9 is the width to hold.
TEST(CameraBrain, ConfinerUsesTheRealViewWidth) {
    struct Case {
        const char* name;
        PixelSize screen;
        float halfWidth;
    };
    // The expected half width is the orthographic size, 5, times the shape shown: 2340 / 1080
    // gives about 10.83, and the 32:9 screen is cut to 21:9, about 11.67.
    const Case cases[] = {
        {"16:9", {1920, 1080}, 5.0f * 16.0f / 9.0f},
        {"19.5:9 phone", {2340, 1080}, 5.0f * 2340.0f / 1080.0f},
        {"4:3 tablet", {1440, 1080}, 5.0f * 4.0f / 3.0f},
        {"32:9 held at 21:9", {3840, 1080}, 5.0f * 21.0f / 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rig, screen and render system are made anew for each case, so no eased position or
        // screen shape carries over to the next one.
        CameraRig rig;
        NullRenderer screen(c.screen);
        RenderSystem view(screen);
        EXPECT_NEAR(screenViewAspect(), c.halfWidth / 5.0f, 1e-5f);
        FollowCamera* vcam = rig.addVcam("Stage 1");
        vcam->useConfiner = true;
        vcam->confinerBounds = {0, 0, 100, 20};
        rig.player->setPosition({500, 10});
        rig.frames(1);
        // With 16:9 the view stops at 100 - 8.89 = 91.11. The y of 10 is the middle of the bounds
        // and leaves room above and below, so only the width is under test.
        expectNear(rig.view(), {100 - c.halfWidth, 10});
        rig.player->setPosition({-500, 10});
        vcam->snapToTarget();
        rig.frames(1);
        expectNear(rig.view(), {c.halfWidth, 10});
    }

    // A brain told a shape keeps it whatever the screen; without a screen it is 16:9.
    CameraRig rig;
    // The loop's last render system is gone by now, so this also shows that its 21:9 shape does
    // not outlive it.
    EXPECT_FLOAT_EQ(screenViewAspect(), 16.0f / 9.0f);
    NullRenderer phone({2340, 1080});
    RenderSystem view(phone);
    // Half of the view is then 5 * 2 = 10 wide and the stop is at 90; the phone's own shape would
    // have given about 89.17.
    rig.brain->aspect = 2.0f;
    FollowCamera* vcam = rig.addVcam("Stage 1");
    vcam->useConfiner = true;
    vcam->confinerBounds = {0, 0, 100, 20};
    rig.player->setPosition({500, 10});
    rig.frames(1);
    expectNear(rig.view(), {90, 10});
}

TEST(CameraBrain, PicksHighestPriorityThenLatestActivationAndCutsOnSwitch) {
    CameraRig rig;
    GameObject* a = rig.engine().scene().createObject("A");
    a->setPosition({-50, 0});
    GameObject* b = rig.engine().scene().createObject("B");
    b->setPosition({50, 0});
    FollowCamera* stage1 = rig.addVcam("Stage 1", 10, false);
    stage1->setFollow(a);
    FollowCamera* stage2 = rig.addVcam("Stage 2", 10, false);
    stage2->setFollow(b);
    FollowCamera* boss = rig.addVcam("Boss", 20, false);
    // Switched off before the first frame, so its priority of 20 does not count: only active
    // cameras compete.
    boss->gameObject().setActive(false);

    rig.frames(1);
    EXPECT_EQ(rig.brain->liveCamera(), stage2);  // tie: the one activated last
    expectNear(rig.view(), {50, 0});

    stage2->gameObject().setActive(false);
    rig.frames(1);
    EXPECT_EQ(rig.brain->liveCamera(), stage1);
    expectNear(rig.view(), {-50, 0}, 0);  // a cut, not a damped pan

    // Switching it on again makes it the latest activation, so it takes the tie back from Stage 1.
    stage2->gameObject().setActive(true);
    rig.frames(1);
    EXPECT_EQ(rig.brain->liveCamera(), stage2);

    // The view is at 50 on Stage 2 and the boss camera looks at -50, so the exact match below
    // proves a cut on this switch too.
    boss->setFollow(a);
    boss->gameObject().setActive(true);
    rig.frames(1);
    EXPECT_EQ(rig.brain->liveCamera(), boss);
    expectNear(rig.view(), {-50, 0}, 0);

    boss->gameObject().setActive(false);
    stage1->gameObject().setActive(false);
    stage2->gameObject().setActive(false);
    rig.frames(1);
    EXPECT_EQ(rig.brain->liveCamera(), nullptr);
    expectNear(rig.view(), {-50, 0}, 0);  // nothing live: the camera stays
}

TEST(CameraBrain, FrozenGameFreezesTheChaseButDampingZeroStillJumps) {
    CameraRig rig;
    FollowCamera* vcam = rig.addVcam("Stage 1");
    rig.frames(1);
    rig.engine().clock().setTimeScale(0);
    rig.player->setPosition({10, 10});
    rig.frames(30);
    // Thirty frames run, but at time scale 0 no game time passes, so the damped view does not move
    // at all.
    expectNear(rig.view(), {0, 0}, 0);

    vcam->setDamping(0, 0, 0);
    rig.frames(1);
    expectNear(rig.view(), {10, 10}, 0);

    // One axis damped, one not: only the undamped one moves while frozen.
    vcam->setDamping(1, 0, 1);
    rig.player->setPosition({20, 20});
    rig.frames(5);
    expectNear(rig.view(), {10, 20}, 0);
}

TEST(CameraData, SceneFileSetsTheRigFields) {
    CameraRig rig;
    // The rig registers the camera components but no colliders, so the scene's box needs its type
    // added before the file is loaded.
    rig.engine().registry().add<BoxCollider2D>("BoxCollider2D");
    rig.core().write("scenes/Stage.json", R"({"objects": [
        {"id": "hen", "name": "Hen", "position": [3, 4]},
        {"id": "bounds", "name": "Bounds", "components": [{"type": "BoxCollider2D", "size": [100, 40]}]},
        {"name": "Stage Camera", "components": [{"type": "FollowCamera", "follow": {"ref": "hen"},
            "followOffset": [0, 2], "xDamping": 0, "yDamping": 0.5, "zDamping": 0, "orthographicSize": 6,
            "priority": 30, "useConfiner": true, "confiner": {"ref": "bounds"}, "confinerDamping": 0.25,
            "confinerBounds": [1, 2, 3, 4]}]},
        {"name": "Shaker", "components": [{"type": "CameraImpulseSource", "attackTime": 0.25,
            "sustainTime": 1, "decayTime": 0.5, "force": 3, "gain": 0.2, "frequency": 9}]}
    ]})");
    Scene& scene = rig.engine().scene();
    ASSERT_TRUE(rig.engine().loader().loadSceneFile((rig.core().root / "scenes/Stage.json").string(), scene));
    auto* vcam = scene.find("Stage Camera")->getComponent<FollowCamera>();
    ASSERT_NE(vcam, nullptr);
    // The same form of reference gives what the field holds: the object itself for follow, the
    // collider on the named object for confiner.
    EXPECT_EQ(vcam->follow.get(), scene.find("Hen"));
    EXPECT_EQ(vcam->followOffset, (Vec2{0, 2}));
    EXPECT_EQ(vcam->xDamping, 0.0f);
    EXPECT_EQ(vcam->yDamping, 0.5f);
    EXPECT_EQ(vcam->orthographicSize, 6.0f);
    EXPECT_EQ(vcam->priority, 30);
    EXPECT_TRUE(vcam->useConfiner);
    EXPECT_EQ(vcam->confiner.get(), scene.find("Bounds")->getComponent<BoxCollider2D>());
    EXPECT_EQ(vcam->confinerDamping, 0.25f);
    EXPECT_EQ(vcam->confinerBounds, (Rect{1, 2, 3, 4}));
    auto* shaker = scene.find("Shaker")->getComponent<CameraImpulseSource>();
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(shaker->attackTime, 0.25f);
    EXPECT_EQ(shaker->sustainTime, 1.0f);
    EXPECT_EQ(shaker->decayTime, 0.5f);
    EXPECT_EQ(shaker->force, 3.0f);
    EXPECT_EQ(shaker->gain, 0.2f);
    EXPECT_EQ(shaker->frequency, 9.0f);

    rig.frames(1);
    EXPECT_EQ(rig.brain->liveCamera(), vcam);
    // The hen's (3, 4) plus the offset (0, 2). The view is already there after one frame despite
    // the y damping, because a new live camera starts on its target. It also shows that the
    // collider goes before confinerBounds, whose small rectangle would have centred the view at
    // (2.5, 4).
    expectNear(rig.view(), {3, 6});
    EXPECT_EQ(rig.camera->orthographicSize, 6.0f);
}

TEST(CameraData, BadConfinerBoundsAreReportedAndLeftAlone) {
    CameraRig rig;
    rig.core().write("scenes/Bad.json", R"({"objects": [
        {"name": "Stage Camera", "components": [{"type": "FollowCamera", "confinerBounds": [1, 2, "x"],
            "priority": 3}]}]})");
    // Problems are gathered in a list that the test can read afterwards.
    rig.engine().loader().setCollectOnly(true);
    rig.engine().loader().loadSceneFile((rig.core().root / "scenes/Bad.json").string(), rig.engine().scene());
    auto* vcam = rig.engine().scene().find("Stage Camera")->getComponent<FollowCamera>();
    ASSERT_NE(vcam, nullptr);
    // A bad value costs only its own field: the bounds keep their default, the priority written
    // after them is still read, and the one problem reported names the field.
    EXPECT_EQ(vcam->confinerBounds, Rect{});
    EXPECT_EQ(vcam->priority, 3);
    ASSERT_EQ(rig.engine().loader().problems().size(), 1u);
    EXPECT_NE(rig.engine().loader().problems()[0].text().find("confinerBounds"), std::string::npos);
}

}  // namespace
}  // namespace hl::test
