/*
 * Checks how a ParticleSystem emits, ages, moves, aims and colours its particles, and how it is
 * started and stopped. Most tests take an emitter from quietSystem, which gives off nothing by
 * itself, then change just the fields they study, so that particle counts can be worked out by
 * hand. Particles come either at once from emit() or over time from ticking the engine at 60
 * frames a second. The random draws follow the seed given to the engine, so a run can be repeated
 * exactly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "FxFixture.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "support/CaseNames.h"

namespace hl {
namespace {

using test::FxEngine;
using test::NameOf;
using test::PrintTo;  // table cases print as their name

// A system that emits only what a test asks for and keeps every particle.
ParticleSystem* quietSystem(FxEngine& fx, const std::string& name = "Emitter", Vec2 at = {}) {
    // A lifetime and cycle of 100 s outlast every run here, the longest being 2 s, so nothing dies
    // or loops unless a test changes these fields. Zero speed keeps particles where they were
    // born.
    auto* ps = fx.object(name, at)->addComponent<ParticleSystem>();
    ps->emissionRate = 0.0f;
    ps->startLifetime = 100.0f;
    ps->startSpeed = 0.0f;
    ps->duration = 100.0f;
    return ps;
}

struct EmissionCase {
    const char* name;
    float rate;
    std::vector<ParticleBurst> bursts;
    bool looping;
    float duration;
    int frames;  // at 60 per second
    std::size_t expected;
    // Comes last with a default so that only the case about the cap has to give it.
    int maxParticles = 1000;
};

class Emission : public ::testing::TestWithParam<EmissionCase> {};

// The 100 s lifetime from quietSystem stays in place, so the live count equals everything emitted
// so far.
TEST_P(Emission, CountsFollowRateAndBursts) {
    const EmissionCase& c = GetParam();
    FxEngine fx;
    ParticleSystem* ps = quietSystem(fx);
    ps->emissionRate = c.rate;
    ps->bursts = c.bursts;
    ps->looping = c.looping;
    ps->duration = c.duration;
    ps->maxParticles = c.maxParticles;
    fx.frames(c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected);
}

// The steady rate and the bursts add up: 20 x 0.5 + 3 + 4 = 17. The looping case runs 59 frames,
// 0.98 s, so cycles begin at 0, 0.25, 0.5 and 0.75 for 4 x 3 = 12; a sixtieth frame would reach
// the edge of a fifth. The one-shot runs 2 s but emits for 0.5 s, 30 x 0.5 + 2 = 17. A burst set
// exactly at the end of the duration still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, Emission,
    ::testing::Values(
        EmissionCase{"RateOverOneSecond", 10.0f, {}, true, 5.0f, 60, 10},
        EmissionCase{"RateAndBurstsOverHalfASecond", 20.0f, {{0.0f, 3}, {0.25f, 4}}, true, 5.0f, 30, 17},
        EmissionCase{"BurstLaterThanTheRunIsNotYetDue", 0.0f, {{0.0f, 5}, {0.75f, 9}}, true, 5.0f, 30, 5},
        EmissionCase{"LoopingRepeatsBurstsEachCycle", 0.0f, {{0.0f, 3}}, true, 0.25f, 59, 12},
        EmissionCase{"OneShotStopsEmittingAfterItsDuration", 30.0f, {{0.0f, 2}}, false, 0.5f, 120, 17},
        EmissionCase{"BurstAtTheVeryEndOfAOneShotStillFires", 0.0f, {{0.5f, 6}}, false, 0.5f, 60, 6},
        EmissionCase{"MaxParticlesCaps", 1000.0f, {}, true, 5.0f, 60, 50, 50}),
    NameOf{});

TEST(ParticleLifetime, ParticlesDieAtTheirLifetimeAndTheSystemEnds) {
    FxEngine fx;
    ParticleSystem* ps = quietSystem(fx);
    ps->looping = false;
    ps->duration = 0.1f;
    ps->startLifetime = 0.5f;
    ps->bursts = {{0.0f, 5}};
    ps->destroyWhenDone = true;
    fx.frames(24);  // 0.4 s
    EXPECT_EQ(ps->particleCount(), 5u);
    EXPECT_TRUE(ps->isPlaying());  // a one-shot plays on while its particles live
    fx.frames(8);   // 0.533 s: the first-frame particles are past 0.5 s
    // Looked up by name because the component went with its object, so ps must not be used from
    // here on.
    EXPECT_EQ(fx.scene().find("Emitter"), nullptr) << "destroyWhenDone removes the finished system";
}

TEST(ParticleLifetime, LifetimeRangeGivesEachParticleItsOwnEnd) {
    FxEngine fx;
    ParticleSystem* ps = quietSystem(fx);
    ps->startLifetime = {0.2f, 0.6f};
    // emit() adds particles at once, without a frame, so all 200 are of age zero when their
    // lifetimes are read.
    ps->emit(200);
    std::vector<float> lives;
    for (const Particle& p : ps->particles()) lives.push_back(p.lifetime);
    const auto [lo, hi] = std::minmax_element(lives.begin(), lives.end());
    EXPECT_GE(*lo, 0.2f);
    EXPECT_LE(*hi, 0.6f);
    EXPECT_LT(*hi - *lo, 0.4f + 1e-6f);
    // The range is 0.4 wide and 200 draws should nearly fill it, so a spread under 0.3 would point
    // to lifetimes that are not drawn one by one.
    EXPECT_GT(*hi - *lo, 0.3f);
    fx.frames(24);  // 0.4 s: roughly half are gone
    // 0.4 s is the middle of 0.2 to 0.6, so about 100 of 200 should remain; the wide band allows
    // for chance.
    EXPECT_GT(ps->particleCount(), 50u);
    EXPECT_LT(ps->particleCount(), 150u);
    for (const Particle& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST(ParticleMotion, GravityBendsThePathDownwardAndLeavesSidewaysSpeedAlone) {
    FxEngine fx;
    ParticleSystem* flat = quietSystem(fx, "Flat");
    ParticleSystem* falling = quietSystem(fx, "Falling");
    for (ParticleSystem* ps : {flat, falling}) {
        ps->simulationSpace = SimulationSpace::World;
        // Direction 0 with a closed cone sends both particles along +x at 2 m/s, so gravity is the
        // only difference between them.
        ps->direction = 0.0f;
        ps->shapeAngle = 0.0f;
        ps->startSpeed = 2.0f;
        ps->emit(1);
    }
    // Set after the particle was emitted and still felt by it: gravity is read while particles
    // move, not fixed at birth.
    falling->gravityModifier = 1.0f;
    fx.frames(30);  // 0.5 s
    const Particle a = flat->particles().at(0), b = falling->particles().at(0);
    EXPECT_NEAR(a.position.y, 0.0f, 1e-5f);
    EXPECT_NEAR(a.position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(b.position.x, a.position.x, 1e-5f);
    // Half of g t^2 is 1.23 m after half a second; the frame stepping lands near it.
    EXPECT_NEAR(b.position.y, -0.5f * ParticleSystem::kGravity * 0.25f, 0.08f);
    // Speed gained in half a second is 9.81 x 0.5, about 4.9.
    EXPECT_LT(b.velocity.y, -4.8f);
}

TEST(ParticleMotion, WorldSpaceParticlesStayPutWhileLocalOnesFollowTheEmitter) {
    FxEngine fx;
    ParticleSystem* local = quietSystem(fx, "Local", {1, 0});
    ParticleSystem* world = quietSystem(fx, "World", {1, 0});
    world->simulationSpace = SimulationSpace::World;
    local->emit(1);
    world->emit(1);
    // No frame runs between the emit and the check: lookOf places a local particle by the object's
    // position at the moment it is asked, while a world particle keeps the (1, 0) it was born at.
    local->gameObject().setPosition({4, 2});
    world->gameObject().setPosition({4, 2});
    EXPECT_EQ(local->lookOf(local->particles()[0]).position, (Vec2{4, 2}));
    EXPECT_EQ(world->lookOf(world->particles()[0]).position, (Vec2{1, 0}));
}

TEST(ParticleMotion, DirectionAndObjectRotationAimTheCone) {
    FxEngine fx;
    ParticleSystem* ps = quietSystem(fx);
    ps->simulationSpace = SimulationSpace::World;
    ps->startSpeed = 1.0f;
    ps->direction = 90.0f;
    // The angle counts to either side of the aim. Direction 90 and a turn of -90 cancel out, so
    // velocities lie between -30 and 30 degrees, well away from where atan2 jumps from 180 to
    // -180.
    ps->shapeAngle = 30.0f;
    ps->gameObject().setRotation(-90.0f);  // up turned to the right
    ps->emit(100);
    for (const Particle& p : ps->particles()) {
        const float angle = std::atan2(p.velocity.y, p.velocity.x) * kRadToDeg;
        EXPECT_LE(std::fabs(angle), 30.0f + 1e-3f);
        EXPECT_NEAR(p.velocity.length(), 1.0f, 1e-5f);
    }
}

TEST(ParticleTime, UnscaledSystemsKeepMovingWhenTheGameIsFrozen) {
    FxEngine fx;
    ParticleSystem* real = quietSystem(fx, "Real");
    ParticleSystem* game = quietSystem(fx, "Game");
    real->useUnscaledTime = true;
    for (ParticleSystem* ps : {real, game}) {
        ps->startSpeed = 1.0f;
        ps->shapeAngle = 0.0f;
        ps->emissionRate = 10.0f;
    }
    fx.frames(30);
    ASSERT_EQ(real->particleCount(), 5u);
    ASSERT_EQ(game->particleCount(), 5u);
    // Copies, since the systems go on changing their own particles in the frames below. With
    // nothing dying, index 0 is still the same particle afterwards.
    const Particle before = game->particles()[0];
    const Particle realBefore = real->particles()[0];

    // Ticks still carry 1/60 s of real time each. The unscaled system gains another 10 x 0.5 = 5
    // particles and moves 1 m/s x 0.5 s, while the other one stands still.
    fx.engine->clock().setTimeScale(0.0f);
    fx.frames(30);
    EXPECT_EQ(game->particleCount(), 5u) << "no emission in frozen game time";
    EXPECT_EQ(game->particles()[0].position, before.position);
    EXPECT_EQ(game->particles()[0].age, before.age);
    EXPECT_EQ(real->particleCount(), 10u);
    EXPECT_NEAR(real->particles()[0].position.y - realBefore.position.y, 0.5f, 1e-3f);
}

TEST(ParticleControl, StopLetsParticlesFinishClearRemovesThem) {
    FxEngine fx;
    ParticleSystem* ps = quietSystem(fx);
    ps->emissionRate = 20.0f;
    ps->startLifetime = 0.5f;
    // 15 frames are 0.25 s, so 20 x 0.25 = 5 particles, none yet near its 0.5 s end.
    fx.frames(15);
    ASSERT_EQ(ps->particleCount(), 5u);

    // A plain stop ends emission only: the system no longer plays but counts as alive until its
    // last particle dies.
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    fx.frames(20);
    EXPECT_LT(ps->particleCount(), 5u) << "old ones die";
    fx.frames(30);
    EXPECT_EQ(ps->particleCount(), 0u) << "and no new ones come";
    EXPECT_FALSE(ps->isAlive());

    ps->play();
    // The same 5 as in the first run: the time spent stopped is not made up for with extra
    // particles.
    fx.frames(15);
    EXPECT_EQ(ps->particleCount(), 5u) << "play starts a fresh cycle";
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isPlaying()) << "clear keeps the system playing";
    // Emission carries on after the clear: 0.1 s x 20 = 2.
    fx.frames(6);
    EXPECT_EQ(ps->particleCount(), 2u);

    // With true, the living particles go at once as well, so the system is no longer alive.
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isAlive());
}

TEST(ParticleControl, PlayOnAwakeOffWaitsForPlayAndOperationsWorkByName) {
    FxEngine fx;
    fx.write("prefabs/Puff.json", R"({"name": "Puff", "components": [{"type": "ParticleSystem",
        "playOnAwake": false, "emissionRate": 0, "bursts": [{"time": 0, "count": 4}], "startLifetime": [1, 2],
        "simulationSpace": "world", "sheetAnimation": "wholeSheet", "colorOverLifetimeEnd": [1, 1, 1, 0]}]})");
    GameObject* puff = fx.engine->instantiate("Puff", {2, 3});
    ASSERT_NE(puff, nullptr);
    auto* ps = puff->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->startLifetime, (FloatRange{1.0f, 2.0f}));
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
    EXPECT_EQ(ps->sheetAnimation, SheetAnimation::WholeSheet);
    ASSERT_EQ(ps->bursts.size(), 1u);
    // The burst is due at time 0, so three frames without a particle show that the cycle has not
    // begun.
    fx.frames(3);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->callOperation("Play"));
    // One frame is enough, because the cycle counts from the Play call and not from when the
    // object was made.
    fx.frames(1);
    EXPECT_EQ(ps->particleCount(), 4u);
    EXPECT_TRUE(ps->callOperation("Stop"));
    EXPECT_FALSE(ps->isPlaying());
}

// Gives nearly every drawn property a real range, so that a change in the order or number of
// random draws shows up in the result. The 50 frames last 0.83 s, past the shortest lifetime of
// 0.5 s, so deaths are part of the run too. The particles are returned as a copy because the
// engine ends with this function.
std::vector<Particle> runSeeded(std::uint64_t seed) {
    FxEngine fx(nullptr, seed);
    auto* ps = fx.object("Sparks")->addComponent<ParticleSystem>();
    ps->emissionRate = 40.0f;
    ps->bursts = {{0.1f, 7}};
    ps->startLifetime = {0.5f, 1.5f};
    ps->startSpeed = {1.0f, 4.0f};
    ps->startSize = {0.1f, 0.3f};
    ps->startRotation = {0.0f, 360.0f};
    ps->shapeRadius = 0.5f;
    ps->gravityModifier = 0.5f;
    ps->sheetRows = 4;
    fx.frames(50);
    return ps->particles();
}

TEST(ParticleDeterminism, SameSeedSameParticlesBitForBit) {
    const auto a = runSeeded(42), b = runSeeded(42), c = runSeeded(43);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Different counts already prove a different spray; otherwise one differing position is
    // enough.
    bool same = true, differs = a.size() != c.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        // memcmp compares the bits of the position, so even 0.0 against -0.0 would fail, which ==
        // would let pass.
        same = same && std::memcmp(&a[i].position, &b[i].position, sizeof(Vec2)) == 0 &&
               a[i].rotation == b[i].rotation && a[i].size == b[i].size && a[i].lifetime == b[i].lifetime &&
               a[i].sheetRow == b[i].sheetRow;
        if (i < c.size()) differs = differs || a[i].position != c[i].position;
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs) << "another seed gives another spray";
}

struct FrameCase {
    SheetAnimation mode;
    int rows, columns, row;
    // Age as a part of the lifetime, from 0 to 1; row is the one the particle picked at birth.
    float lifeShare;
    int expectRow, expectColumn;
};

TEST(ParticleSheet, FramesFollowTheRowPickedAndTheLife) {
    FxEngine fx;
    ParticleSystem* ps = quietSystem(fx);
    // In SingleRow the life runs through the columns of the picked row: 0.5 x 3 = 1.5 gives column
    // 1. In WholeSheet it runs through all cells row by row: 0.6 x 4 = 2.4 gives cell 2, which is
    // row 1, column 0.
    const FrameCase cases[] = {
        {SheetAnimation::SingleRow, 4, 1, 2, 0.9f, 2, 0},    // debris: a still piece from its row
        {SheetAnimation::SingleRow, 3, 3, 1, 0.0f, 1, 0},
        {SheetAnimation::SingleRow, 3, 3, 1, 0.5f, 1, 1},
        {SheetAnimation::SingleRow, 3, 3, 1, 0.99f, 1, 2},
        {SheetAnimation::SingleRow, 2, 1, 7, 0.5f, 1, 0},    // rows reduced after the pick: clamped
        {SheetAnimation::WholeSheet, 2, 2, 0, 0.1f, 0, 0},
        {SheetAnimation::WholeSheet, 2, 2, 0, 0.3f, 0, 1},
        {SheetAnimation::WholeSheet, 2, 2, 0, 0.6f, 1, 0},
        {SheetAnimation::WholeSheet, 2, 2, 0, 0.9f, 1, 1},
    };
    for (const FrameCase& c : cases) {
        ps->sheetAnimation = c.mode;
        ps->sheetRows = c.rows;
        ps->sheetColumns = c.columns;
        // Made by hand, as frameOf needs only the particle and the sheet settings. A lifetime of 2
        // keeps age and life share apart, so using the bare age would fail.
        Particle p;
        p.lifetime = 2.0f;
        p.age = 2.0f * c.lifeShare;
        p.sheetRow = c.row;
        const auto f = ps->frameOf(p);
        EXPECT_EQ(f.row, c.expectRow) << c.rows << "x" << c.columns << " at " << c.lifeShare;
        EXPECT_EQ(f.column, c.expectColumn) << c.rows << "x" << c.columns << " at " << c.lifeShare;
    }
}

TEST(ParticleSheet, EachDebrisParticlePicksOneOfTheRows) {
    FxEngine fx;
    ParticleSystem* ps = quietSystem(fx);
    // Has to come before emit, because the row is drawn when a particle is born.
    ps->setSheetRows(4);
    ps->emit(100);
    std::set<int> rows;
    for (const Particle& p : ps->particles()) rows.insert(p.sheetRow);
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3}));
}

TEST(ParticleLook, ColourAndSizeBlendOverTheLife) {
    FxEngine fx;
    ParticleSystem* ps = quietSystem(fx);
    ps->startColor = {1.0f, 0.5f, 1.0f, 1.0f};
    ps->colorOverLifetimeStart = {1, 1, 1, 1};
    ps->colorOverLifetimeEnd = {0, 1, 1, 0};
    ps->sizeOverLifetimeStart = 1.0f;
    ps->sizeOverLifetimeEnd = 3.0f;
    ps->startSize = 0.5f;
    ps->emit(1);
    // A copy, so its age can be set to exactly half its life without running frames.
    Particle p = ps->particles()[0];
    p.lifetime = 1.0f;
    p.age = 0.5f;
    const auto look = ps->lookOf(p);
    // Halfway from 1 to 3 is 2, times the start size 0.5 gives 1. Red blends to 0.5 and is
    // multiplied by 1; green stays at 1 and is multiplied by 0.5.
    EXPECT_FLOAT_EQ(look.size, 1.0f);
    EXPECT_FLOAT_EQ(look.color.r, 0.5f);
    EXPECT_FLOAT_EQ(look.color.g, 0.5f);
    EXPECT_FLOAT_EQ(look.color.a, 0.5f);
}

}  // namespace
}  // namespace hl
