/*
 * Tests the tweens, which move a value towards a goal over time, against a headless engine driven
 * by hand. MotionFixture owns the engine with its tween and sound systems, and frames(n) advances
 * it by n steps of 1/60 second, so expected values follow from counting frames and no test waits
 * for a clock. Tests that look at a value midway set a linear ease, where half the time means half
 * the way. Much of the rest is about lifetime: what becomes of a tween when it is killed, or when
 * its object or component is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/TweenSystem.h"
#include "platform/motion/Tweens.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/AudioSystem.h"
#include "platform/sound/SoundComponents.h"

namespace hl::test {
namespace {

// A headless engine with tweens and sound; no asset folder is needed.
struct MotionFixture {
    MotionFixture() {
        EngineConfig cfg;
        cfg.assetsDir = "";
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        registerSoundComponents(engine->registry());
        tweens = std::make_unique<TweenSystem>(*engine);
        audio = std::make_unique<AudioSystem>(*engine);
    }
    // The sound and tween systems were built on a reference to the engine, so both have to go
    // before it does.
    ~MotionFixture() {
        audio.reset();
        tweens.reset();
        engine.reset();
    }
    GameObject* object(const std::string& name, Vec2 at = {}) {
        GameObject* o = engine->scene().createObject(name);
        o->setPosition(at);
        return o;
    }
    // The step is fixed: 30 frames are half a second, however fast the machine is.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->tick(1.0 / 60.0);
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<AudioSystem> audio;
};

TEST(Tweens, GameTimeTweenHoldsAtTimeScaleZeroWhileARealTimeOneMoves) {
    MotionFixture f;
    GameObject* scaled = f.object("scaled");
    GameObject* unscaled = f.object("unscaled");
    tweens::moveTo(scaled, {6, 0}, 1.0f).setEase(Ease::Linear);
    // setUpdate(true) puts the tween on real time, which is the step given to tick before the time
    // scale is applied.
    tweens::moveTo(unscaled, {6, 0}, 1.0f).setEase(Ease::Linear).setUpdate(true);
    f.engine->clock().setTimeScale(0.0f);
    f.frames(30);
    EXPECT_EQ(scaled->position().x, 0.0f);
    // 30 frames are 0.5 s of a 1 s tween, so half of 6 is 3.
    EXPECT_NEAR(unscaled->position().x, 3.0f, 1e-4);

    f.engine->clock().setTimeScale(1.0f);
    f.frames(30);
    // The frozen half second does not count for this tween: it stands where the other stood 30
    // frames ago, while that one has now finished.
    EXPECT_NEAR(scaled->position().x, 3.0f, 1e-4);
    EXPECT_FLOAT_EQ(unscaled->position().x, 6.0f);
}

TEST(Tweens, PitchTweenOnRealTimeDrivesTheSourcesVoice) {
    MotionFixture f;
    GameObject* o = f.object("music");
    auto* source = o->addComponent<AudioSource>();
    f.engine->clock().setTimeScale(0.0f);  // paused: the slowdown effect still plays out
    tweens::pitchTo(source, 0.5f, 0.5f).setEase(Ease::Linear).setUpdate(true);
    tweens::volumeTo(source, 0.0f, 1.0f).setEase(Ease::Linear).setUpdate(true);
    f.frames(15);
    // After 0.25 s the pitch is halfway from 1 to 0.5, and the volume a quarter of the way from 1
    // to 0: both are 0.75.
    EXPECT_NEAR(source->pitch, 0.75f, 1e-4);
    // The field and the voice are checked apart, because the tween must also reach the voice while
    // the game is paused.
    EXPECT_NEAR(source->voice()->pitch(), 0.75f, 1e-4);
    EXPECT_NEAR(source->voice()->volume(), 0.75f, 1e-4);
    EXPECT_TRUE(tweens::isTweening(o));  // audio tweens are keyed by the object
    f.frames(60);
    EXPECT_FLOAT_EQ(source->voice()->pitch(), 0.5f);
    EXPECT_FLOAT_EQ(source->voice()->volume(), 0.0f);
}

TEST(Tweens, TransformAdaptersReachTheirEnds) {
    MotionFixture f;
    GameObject* parent = f.object("parent", {10, 0});
    GameObject* child = f.engine->scene().createObject("child", parent);
    child->setLocalPosition({1, 2});
    GameObject* mover = f.object("mover", {1, 1});
    GameObject* scaler = f.object("scaler");
    GameObject* stretcher = f.object("stretcher");
    GameObject* turner = f.object("turner");

    tweens::moveTo(child, {0, 0}, 0.5f);  // a world position, whatever the parent
    tweens::moveBy(mover, {2, -1}, 0.5f).setDelay(0.1f);
    tweens::scaleTo(scaler, 3.0f, 0.5f);
    tweens::scaleTo(stretcher, Vec2{-1, 2}, 0.5f);
    tweens::rotateTo(turner, 90.0f, 0.5f);
    mover->setPosition({5, 5});  // moved before the delay ends: the offset counts from here
    // 40 frames are about 0.67 s, enough for the longest of them, 0.1 s delay and 0.5 s move.
    f.frames(40);

    EXPECT_NEAR(child->position().x, 0.0f, 1e-5);
    // The parent stands at x = 10, so world 0 is local -10.
    EXPECT_NEAR(child->localPosition().x, -10.0f, 1e-5);
    // Start and offset are added when the delay is over: (5, 5) + (2, -1) = (7, 4). A start taken
    // at the call would give (3, 0).
    EXPECT_EQ(mover->position(), (Vec2{7, 4}));
    EXPECT_EQ(scaler->localScale(), (Vec2{3, 3}));
    EXPECT_EQ(stretcher->localScale(), (Vec2{-1, 2}));
    EXPECT_FLOAT_EQ(turner->rotation(), 90.0f);

    tweens::moveLocalX(child, 4.0f, 0.5f);  // from local (-10, 0)
    f.frames(40);
    EXPECT_EQ(child->localPosition(), (Vec2{4, 0}));  // only x moves
}

// Brings an angle into 0 up to but not including 360. fmod keeps the sign, so -90 stays -90 and
// needs the added turn to become 270.
float wrapped(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

TEST(Tweens, RotationTakesTheShortWayUnlessAskedToGoBeyond) {
    struct Case {
        float from, to;
        tweens::RotateMode mode;
        float halfway;  // angle at half time, 0..360
    };
    // From 350 to 10 the short way is +20, passing 360 at half time, which wraps to 0. From 0 to
    // 270 it is -90, so half time is -45, or 315; Beyond360 takes the full 270 and is at 135.
    const Case cases[] = {
        {350.0f, 10.0f, tweens::RotateMode::Shortest, 0.0f},
        {10.0f, 350.0f, tweens::RotateMode::Shortest, 0.0f},
        {0.0f, 270.0f, tweens::RotateMode::Shortest, 315.0f},  // -90 the short way
        {0.0f, 360.0f, tweens::RotateMode::Shortest, 0.0f},    // already there
        {0.0f, 720.0f, tweens::RotateMode::Beyond360, 0.0f},   // one full turn by half time
        {0.0f, 270.0f, tweens::RotateMode::Beyond360, 135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        MotionFixture f;
        GameObject* o = f.object("o");
        o->setRotation(c.from);
        tweens::rotateTo(o, c.to, 1.0f, c.mode).setEase(Ease::Linear);
        f.frames(30);
        // Measures the gap on the circle, as a value from -180 to 180. An angle of 359.9999 where
        // 0 is expected would otherwise look wrong by a full turn: 359.9999 + 540 leaves 179.9999
        // after fmod, and less 180 that is -0.0001. The 540 also keeps the argument of fmod
        // positive.
        EXPECT_NEAR(std::fmod(wrapped(o->rotation()) - c.halfway + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-3);
        f.frames(40);
        EXPECT_NEAR(std::fmod(wrapped(o->rotation()) - wrapped(c.to) + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-3);
    }
}

TEST(Tweens, KillAllAndCompleteAllReachOnlyThatObject) {
    MotionFixture f;
    GameObject* a = f.object("a");
    GameObject* b = f.object("b");
    int aDone = 0;
    tweens::moveTo(a, {4, 0}, 1.0f).onComplete([&] { ++aDone; });
    tweens::scaleTo(a, 2.0f, 1.0f);
    tweens::moveTo(b, {4, 0}, 1.0f).setEase(Ease::Linear);
    f.frames(6);
    const Vec2 aWas = a->position();

    // Counts the move and the scale; the tween on b is left out.
    EXPECT_EQ(tweens::killAll(a), 2);
    f.frames(6);
    EXPECT_EQ(a->position(), aWas);
    EXPECT_EQ(aDone, 0);  // killing runs no completion
    EXPECT_FALSE(tweens::isTweening(a));
    // b ran on through both calls of frames: 12 frames are 0.2 s, and 0.2 * 4 = 0.8.
    EXPECT_NEAR(b->position().x, 0.8f, 1e-4);

    tweens::moveTo(a, {-3, 0}, 1.0f).onComplete([&] { ++aDone; });
    // Jumps to the end and runs the completion at once, without a frame passing. The count is 1,
    // as the two killed tweens are gone.
    EXPECT_EQ(tweens::completeAll(a), 1);
    EXPECT_EQ(a->position(), (Vec2{-3, 0}));
    EXPECT_EQ(aDone, 1);
    EXPECT_TRUE(tweens::isTweening(b));

    tweens::moveTo(a, {9, 0}, 1.0f).onComplete([&] { ++aDone; });
    EXPECT_EQ(tweens::killAll(a, true), 1);  // complete first, then stop
    EXPECT_EQ(a->position(), (Vec2{9, 0}));
    EXPECT_EQ(aDone, 2);
}

TEST(Tweens, DestroyingAnObjectDropsItsTweensAndThoseOfItsComponentsAndChildren) {
    MotionFixture f;
    GameObject* parent = f.object("parent");
    GameObject* child = f.engine->scene().createObject("child", parent);
    auto* source = child->addComponent<AudioSource>();
    int writes = 0;
    // Keyed by a component, with a setter that reaches straight into it.
    tweens::floatTo(
        source, [source] { return source->volume; },
        [source, &writes](float v) {
            source->volume = v;
            ++writes;
        },
        0.0f, 1.0f);
    tweens::moveTo(child, {5, 5}, 1.0f);
    tweens::shakePosition(parent, 1.0f, 0.5f);
    f.frames(3);
    // Without at least one write before the destroy, the unchanged count below would prove
    // nothing.
    ASSERT_GT(writes, 0);

    f.engine->destroy(parent);
    f.frames(1);  // the destroy lands at the end of this frame
    // Taken after the frame that carries out the destroy, since the tween may still write during
    // it.
    const int before = writes;
    f.frames(10);
    EXPECT_EQ(writes, before);
    // Covers the tween keyed by the component, the child's move and the parent's shake, although
    // just the parent was destroyed.
    EXPECT_EQ(f.tweens->tweens().count(), 0);
}

TEST(Tweens, AudioTweenOnASourceDestroyedAloneStopsTouchingIt) {
    MotionFixture f;
    GameObject* o = f.object("o");
    auto* source = o->addComponent<AudioSource>();
    auto handle = tweens::volumeTo(source, 0.0f, 1.0f);
    f.frames(2);
    f.engine->destroy(source);  // the object stays, so no object-destroyed notice
    f.frames(30);               // the setter finds its source gone and does nothing
    EXPECT_EQ(o->getComponent<AudioSource>(), nullptr);
    f.frames(40);
    // 72 frames have passed by now, 1.2 s against the tween's 1 s, so it has run out even without
    // its source.
    EXPECT_FALSE(handle.isActive());
}

TEST(Tweens, ShakeComesBackToItsOriginAndRepeatsForTheSameSeed) {
    // Builds a new engine for each run, so equal paths mean that the shake takes nothing from
    // state left by an earlier one.
    auto run = [] {
        MotionFixture f;
        GameObject* cam = f.object("cam", {3, 4});
        tweens::shakePosition(cam, 0.5f, Vec2{1.0f, 0.5f}, 20, 90.0f, false, true);
        std::vector<Vec2> path;
        for (int i = 0; i < 40; ++i) {
            f.frames(1);
            path.push_back(cam->position());
        }
        return path;
    };
    const auto first = run();
    // The run lasts 40 frames, about 0.67 s, so the 0.5 s shake is over. The comparison is exact:
    // no rest of the offset may remain.
    EXPECT_EQ(first.back(), (Vec2{3, 4}));
    // Guards against a shake that never moves, which would pass the other two checks.
    EXPECT_NE(first[10], (Vec2{3, 4}));
    EXPECT_EQ(run(), first);
}

TEST(Tweens, TimelinePlaysItsStepsInOrderAndDiesWithItsObject) {
    MotionFixture f;
    GameObject* door = f.object("door");
    std::vector<std::string> log;
    // The steps run one after another: the move until 0.5 s, then the callback, a pause until 0.75
    // s and the scale until 1 s.
    tweens::sequence(door)
        .append(tweens::moveBy(door, {0, 2}, 0.5f).setEase(Ease::Linear))
        .appendCallback([&] { log.push_back("open"); })
        .appendInterval(0.25f)
        .append(tweens::scaleTo(door, 0.0f, 0.25f))
        .onComplete([&] { log.push_back("gone"); });
    f.frames(30);
    EXPECT_NEAR(door->position().y, 2.0f, 1e-4);
    EXPECT_EQ(log, (std::vector<std::string>{"open"}));
    // 61 frames in all, one more than the second the sequence takes, so rounding in the summed
    // steps cannot leave it just short of its end.
    f.frames(31);
    EXPECT_EQ(door->localScale(), (Vec2{0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"open", "gone"}));

    // A second run, destroyed half way: nothing more reaches the object.
    GameObject* gate = f.object("gate");
    tweens::sequence(gate).append(tweens::moveBy(gate, {4, 0}, 1.0f)).appendCallback([&] { log.push_back("late"); });
    f.frames(10);
    f.engine->destroy(gate);
    // Long past the 1 s at which the callback would have come, so "late" had its chance and the
    // log still holds two entries.
    f.frames(80);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(f.tweens->tweens().count(), 0);
}

TEST(Tweens, WithoutATweenSystemOrAnObjectCallsGiveEmptyHandles) {
    MotionFixture f;
    // The chained calls run on the empty handle too, so callers need no check between them.
    auto empty = tweens::moveTo(nullptr, {1, 1}, 1.0f).setEase(Ease::Linear).onComplete([] {});
    EXPECT_FALSE(empty.isActive());
    EXPECT_EQ(tweens::killAll(nullptr), 0);

    // Takes the system away while the engine runs on. The fixture's destructor resets the pointer
    // again, which does nothing when it is empty.
    f.tweens.reset();
    GameObject* o = f.object("o");
    auto none = tweens::moveTo(o, {1, 1}, 1.0f).setDelay(1.0f);
    EXPECT_FALSE(none.isActive());
    f.frames(2);
    EXPECT_EQ(o->position(), (Vec2{0, 0}));
}

// A component with a field on its base and a value behind a getter and setter,
// as the presentation code tweens them.
class Lamp : public Component {
public:
    float brightness = 0.0f;
};
class ColourLamp : public Lamp {
public:
    Color tint() const { return tint_; }
    void setTint(Color c) {
        tint_ = c;
        ++writes;
    }
    int writes = 0;

private:
    Color tint_ = Color::white();
};

TEST(ComponentTweens, FieldAndPropertyTweensReachTheirEndAndStopWhenTheObjectGoes) {
    MotionFixture f;
    GameObject* o = f.object("lamp");
    auto* lamp = o->addComponent<ColourLamp>();
    // The field belongs to the base Lamp while the pointer is a ColourLamp, so fieldTo has to
    // accept a member of a base class.
    tweens::fieldTo(lamp, &Lamp::brightness, 2.0f, 0.5f).setEase(Ease::Linear);
    tweens::propertyTo(lamp, &ColourLamp::tint, &ColourLamp::setTint, Color{0, 0, 0, 1}, 1.0f).setEase(Ease::Linear);
    f.frames(15);
    // 0.25 s is half of the 0.5 s to brightness 2, but a quarter of the second in which red falls
    // from 1 to 0.
    EXPECT_NEAR(lamp->brightness, 1.0f, 1e-4);
    EXPECT_NEAR(lamp->tint().r, 0.75f, 1e-3);
    EXPECT_TRUE(tweens::isTweening(o));

    f.frames(15);
    EXPECT_FLOAT_EQ(lamp->brightness, 2.0f);
    // The tint tween has run 30 of its 60 frames here. From the next frame on lamp may dangle, so
    // it is not used again.
    f.engine->scene().destroy(o);
    f.frames(30);  // the tint tween outlives its object and must not touch it
    // A typed null, as a bare nullptr would not tell the template which component class is meant.
    ColourLamp* none = nullptr;
    EXPECT_FALSE(tweens::fieldTo(none, &Lamp::brightness, 1.0f, 1.0f).isActive());
}

}  // namespace
}  // namespace hl::test
