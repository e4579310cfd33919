#include <gtest/gtest.h>

#include <cmath>

#include "PowersFixture.h"
#include "abilities/Ability_TimeBomb.h"
#include "abilities/TimeBoom.h"
#include "abilities/TimeBoomEffect.h"
#include "abilities/TimerMinusEffect.h"
#include "platform/body/Collider2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/Log.h"
#include "platform/ui/UiText.h"
#include "platform/view/SpriteRenderer.h"

namespace hl::test {
namespace {

constexpr int kPink = 3;

struct Pink : PowersFixture {
    explicit Pink(const std::string& objects = kFloor) : PowersFixture(kPink, objects) {}
    Ability_TimeBomb& power() { return AbilityFixture::power<Ability_TimeBomb>(kPink); }
    GameObject& bombObject() { return *power().timeBoom; }
    TimeBoom& bomb() { return *power().bomb(); }
    GameObject& blast() { return *bomb().explosionEffect; }
    // A bomb made and raised: held over the head, ready to charge.
    void raise() {
        press();
        seconds(1.6);
    }
    // Charges for this long, then lets go.
    void throwAfter(double chargeSeconds) {
        press();  // starts the charge
        hold(true);
        seconds(chargeSeconds);
        hold(false);
        steps(1);
    }
    void untilBlast(double limit = 10.0) {
        double end = now() + limit;
        while (bomb().explosionCount == 0 && now() < end) steps(1);
    }
    static bool logged(std::uint64_t from, const std::string& text) {
        for (const LogLine& l : Log::since(from))
            if (l.text == text) return true;
        return false;
    }
};

TEST(TimeBomb, APressCostsTenSecondsAndRaisesTheBombWhileTheChickenStandsStill) {
    Pink f;
    f.press();
    Ability_TimeBomb& p = f.power();
    EXPECT_EQ(f.gm().timer, 290);
    EXPECT_EQ(p.timerMinusEffect->text->text, "-10");
    EXPECT_TRUE(p.hasTimeBoom);
    EXPECT_TRUE(p.isAnimationPlaying);
    EXPECT_TRUE(f.bombObject().activeSelf());
    EXPECT_EQ(f.bombObject().parent(), &p.gameObject());
    EXPECT_NEAR(f.bombObject().localPosition().y, 1.1f, 1e-4f);
    EXPECT_FLOAT_EQ(f.player().speed, 0.0f);

    // Neither walking nor jumping while it is held.
    float x = f.player().gameObject().position().x;
    f.steer(1.0f);
    f.input().JoyStickJump();
    f.seconds(0.5);
    f.steer(0.0f);
    EXPECT_NEAR(f.player().gameObject().position().x, x, 1e-3f);
    EXPECT_NEAR(f.player().gameObject().position().y, 0.0f, 0.05f);

    // A press while it is being raised does nothing.
    f.press();
    EXPECT_FALSE(p.isCharging);
    f.seconds(1.1);
    EXPECT_FALSE(p.isAnimationPlaying);
    EXPECT_TRUE(f.bomb().coolStart);  // blinking from now on
    EXPECT_LE(p.abilityCurrentCoolDown, 0.0f);  // the cooldown waits for the throw
}

TEST(TimeBomb, TheChargeSweepsBetweenWeakAndStrongAndBack) {
    Pink f;
    f.raise();
    Ability_TimeBomb& p = f.power();
    f.press();
    f.hold(true);
    EXPECT_TRUE(p.isCharging);
    EXPECT_NEAR(p.throwForce, 1.0f, 0.05f);  // from the weakest, rising
    // The prefab's sweep: from weakest to strongest in 2 s, then back.
    struct Mark {
        double at;
        float strength;
    };
    double start = f.now();
    for (Mark m : {Mark{1.0, 2.0f}, Mark{2.0, 3.0f}, Mark{3.0, 2.0f}, Mark{4.0, 1.0f}, Mark{5.0, 2.0f}}) {
        f.untilTime(start + m.at);
        EXPECT_NEAR(p.throwForce, m.strength, 0.06f) << "after " << m.at << " s";
        EXPECT_NEAR(p.chargeAmount, (m.strength - 1.0f) * 0.5f, 0.03f);
        EXPECT_NEAR(p.i_chargingBar->gameObject().localScale().y, p.chargeAmount, 1e-5f);
    }
    EXPECT_GE(p.throwForce, 1.0f);
    EXPECT_LE(p.throwForce, 3.0f);
    ASSERT_TRUE(p.chargingBar->activeSelf());
    Vec2 bar = p.chargingBar->position();
    Vec2 chicken = f.player().gameObject().position();
    EXPECT_NEAR(bar.x, chicken.x - 1.0f, 1e-3f);
    EXPECT_NEAR(bar.y, chicken.y, 1e-3f);
    f.hold(false);
    f.steps(1);
    EXPECT_FALSE(p.chargingBar->activeSelf());
    EXPECT_FALSE(p.hasTimeBoom);
}

// Where a bomb thrown at this strength from over the chicken's head meets
// the floor: straight ballistics from the impulses (mass 1, gravity 9.81).
float landingX(Vec2 from, float strength, float up, float side) {
    const float g = 9.81f, vy = up * strength, vx = side * strength;
    const float drop = from.y - (-0.5f + 0.28f);  // to the floor's top, less the bomb's radius
    const float t = (vy + std::sqrt(vy * vy + 2.0f * g * drop)) / g;
    return from.x + vx * t;
}

struct ThrowCase {
    const char* name;
    double charge;
    float direction;
    friend void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }
};

class Throws : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(Throws, FlyAsFarAsTheChargeSaysAndGoOffOnTheFloor) {
    const ThrowCase& c = GetParam();
    Pink f;
    f.raise();
    f.steer(c.direction);
    f.steps(1);
    f.steer(0.0f);
    Ability_TimeBomb& p = f.power();
    Vec2 from = f.bombObject().position();
    f.throwAfter(c.charge);
    float strength = p.throwForce;
    EXPECT_NEAR(strength, 1.0f + static_cast<float>(c.charge), 0.06f);

    // Thrown this frame: the impulses are the whole of its speed.
    ASSERT_TRUE(p.isBombInFlight());
    Vec2 v = p.rigid->velocity();
    EXPECT_NEAR(v.x, c.direction * 3.0f * strength, 1e-3f);
    EXPECT_NEAR(v.y, 2.0f * strength, 1e-3f);
    EXPECT_FLOAT_EQ(f.player().speed, 1.0f);
    EXPECT_NEAR(p.abilityCurrentCoolDown, 30.0f, 0.05f);

    f.untilBlast();
    ASSERT_EQ(f.bomb().explosionCount, 1);
    EXPECT_FALSE(f.bombObject().activeSelf());
    EXPECT_EQ(f.bombObject().parent(), &p.gameObject());
    ASSERT_TRUE(f.blast().activeSelf());
    Vec2 at = f.blast().position();
    EXPECT_NEAR(at.x, landingX(from, strength, 2.0f, c.direction * 3.0f), 0.2f);
    EXPECT_NEAR(at.y, -0.22f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(TimeBomb, Throws,
                         ::testing::Values(ThrowCase{"TapRight", 0.0, 1.0f}, ThrowCase{"HalfChargeRight", 0.5, 1.0f},
                                           ThrowCase{"FullChargeRight", 2.0, 1.0f},
                                           ThrowCase{"ChargedLeft", 1.0, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeBomb, HeldTooLongItGoesOffOverTheHeadAndFreesTheChicken) {
    Pink f;
    f.press();
    double pressed = f.now();
    Ability_TimeBomb& p = f.power();
    f.untilTime(pressed + 1.5 + 9.9);
    EXPECT_TRUE(p.hasTimeBoom);
    EXPECT_EQ(f.bomb().explosionCount, 0);
    f.untilTime(pressed + 1.5 + 10.1);
    EXPECT_FALSE(p.hasTimeBoom);
    EXPECT_EQ(f.bomb().explosionCount, 1);
    EXPECT_FLOAT_EQ(f.player().speed, 1.0f);
    EXPECT_GT(p.abilityCurrentCoolDown, 29.0f);
    Vec2 head = f.player().gameObject().position() + Vec2{0.0f, 1.1f};
    EXPECT_NEAR(f.blast().position().x, head.x, 0.02f);
    EXPECT_NEAR(f.blast().position().y, head.y, 0.05f);
}

// The in-hand explosion belongs to the bomb that was up when it was set: a
// bomb thrown early leaves the next one its own full ten seconds.
TEST(TimeBomb, AThrownBombsFuseDoesNotCutTheNextBombsShort) {
    Pink f;
    Ability_TimeBomb& p = f.power();
    p.abilityCooldown = 3.0f;  // as before the first chicken choice
    f.raise();
    f.throwAfter(0.0);
    f.untilBlast();
    f.seconds(3.5);
    f.press();  // the next bomb, 5.5 s after the first went up
    ASSERT_TRUE(p.hasTimeBoom);
    double raised = f.now() + 1.5;
    f.untilTime(raised + 9.8);  // past where the first bomb's fuse would have ended
    EXPECT_TRUE(p.hasTimeBoom);
    EXPECT_EQ(f.bomb().explosionCount, 1);
    f.untilTime(raised + 10.1);
    EXPECT_FALSE(p.hasTimeBoom);
    EXPECT_EQ(f.bomb().explosionCount, 2);
}

TEST(TimeBomb, TheBlinkQuickensAndBeeps) {
    Pink f;
    f.raise();
    TimeBoom& b = f.bomb();
    SpriteRenderer& look = *b.spriteRenderer;
    // Each pause ends with a 0.1 s flash; the pauses shorten by 0.08 s down to 0.05 s.
    std::vector<double> flashes;
    bool was = false;
    double start = f.now();
    while (f.now() < start + 9.5) {
        f.steps(1);
        bool flashing = look.sprite == b.warningEffect;
        if (flashing && !was) flashes.push_back(f.now());
        was = flashing;
    }
    ASSERT_GE(flashes.size(), 14u);
    EXPECT_NEAR(flashes[1] - flashes[0], 0.92 + 0.1, 0.03);
    EXPECT_NEAR(flashes[2] - flashes[1], 0.84 + 0.1, 0.03);
    EXPECT_NEAR(flashes.back() - flashes[flashes.size() - 2], 0.05 + 0.1, 0.03);
}

TEST(TimeBomb, TheBlastBreaksWhatIsDeadlyInReachAndInTheColumnAboveNothingElse) {
    Pink f(std::string(kFloor) + kBlastSurroundings);
    std::uint64_t logFrom = Log::nextIndex();
    f.press();
    f.untilBlast(12.0);  // held too long: it goes off over the head
    ASSERT_EQ(f.bomb().explosionCount, 1);

    GameObject& near = f.object("NearThorn");
    GameObject& high = f.object("HighThorn");
    GameObject& mole = f.object("Mole");
    // Deadly things with a sprite stop being deadly at once, turn cyan, then fade out.
    for (GameObject* o : {&near, &high, &mole}) {
        EXPECT_TRUE(o->activeSelf()) << o->name();
        EXPECT_FALSE(o->getComponent<Collider2D>()->enabled()) << o->name();
    }
    EXPECT_FALSE(mole.getComponent<Rigidbody2D>()->simulated);
    // Without a sprite they go at once.
    EXPECT_FALSE(f.object("BareSpike").activeSelf());
    EXPECT_FALSE(f.object("TrapArea").activeSelf());
    // What handles the blast itself is asked, and left to it.
    EXPECT_EQ(f.object("Scarecrow").getComponent<TestBombTarget>()->hits, 1);
    EXPECT_TRUE(f.object("Scarecrow").activeSelf());
    // A boss far above loses its next pattern.
    EXPECT_EQ(f.object("Weasel").getComponent<TestBoss>()->skips, 1);

    f.seconds(1.0);
    EXPECT_TRUE(colorNear(near.getComponent<SpriteRenderer>()->color, {0, 1, 1, 1}, 0.03f));
    f.seconds(1.04);
    for (GameObject* o : {&near, &high, &mole}) EXPECT_FALSE(o->activeSelf()) << o->name();

    // Out of reach: untouched.
    for (const char* name : {"FarThorn", "FarMole", "Floor"}) {
        GameObject& o = f.object(name);
        EXPECT_TRUE(o.activeSelf()) << name;
        EXPECT_TRUE(o.getComponent<Collider2D>()->enabled()) << name;
    }
    EXPECT_TRUE(colorNear(f.object("FarThorn").getComponent<SpriteRenderer>()->color, Color::white()));
    EXPECT_EQ(f.player().playerState, PlayerState::NORMAL);
    EXPECT_TRUE(Pink::logged(logFrom, "NearThorn을 없앰"));
    EXPECT_TRUE(Pink::logged(logFrom, "Boss"));
    EXPECT_FALSE(Pink::logged(logFrom, "FarThorn을 없앰"));
}

TEST(TimeBomb, TheBlastShowsForFourSecondsThenGoesHome) {
    Pink f;
    f.raise();
    f.throwAfter(0.0);
    f.untilBlast();
    GameObject& blast = f.blast();
    auto& effect = *blast.getComponent<TimeBoomEffect>();
    EXPECT_TRUE(blast.activeSelf());
    EXPECT_EQ(blast.parent(), nullptr);
    EXPECT_TRUE(effect.boom);
    EXPECT_TRUE(effect.boom2);
    f.seconds(1.96);
    EXPECT_NEAR(blast.localScale().x, 1.5f, 0.05f);  // swollen
    f.seconds(1.0);
    EXPECT_NEAR(blast.localScale().y, 6.0f, 0.1f);  // a tall column
    EXPECT_NEAR(blast.localScale().x, 0.5f, 0.05f);
    f.seconds(1.14);
    EXPECT_FALSE(blast.activeSelf());
    EXPECT_EQ(blast.parent(), &f.power().gameObject());
    EXPECT_FALSE(effect.boom);
    EXPECT_FALSE(effect.boom2);
    EXPECT_FLOAT_EQ(blast.localScale().x, 0.0f);
}

TEST(TimeBomb, ABombThrownIntoAPitIsPutAwayWithoutGoingOff) {
    Pink f(R"(,
  {"name": "Ledge", "tag": "Ground", "layer": "Ground", "position": [-4.5, -1],
   "components": [{"type": "BoxCollider2D", "size": [11, 1]}]})");
    std::uint64_t logFrom = Log::nextIndex();
    f.raise();
    f.throwAfter(2.0);  // strongest: far past the ledge's end
    f.seconds(5.0);
    EXPECT_EQ(f.bomb().explosionCount, 0);
    EXPECT_FALSE(f.bombObject().activeSelf());
    EXPECT_EQ(f.bombObject().parent(), &f.power().gameObject());
    EXPECT_FALSE(f.power().rigid->simulated);
    EXPECT_TRUE(Pink::logged(logFrom, "사라짐"));
}

TEST(TimeBomb, DeniedDuringTheCooldownAndAgainAfterIt) {
    Pink f;
    f.raise();
    f.throwAfter(0.0);
    f.seconds(5.0);
    f.press();
    EXPECT_TRUE(justFlashedRed(f.ring().color));
    EXPECT_FALSE(f.power().hasTimeBoom);
    EXPECT_GT(f.gm().timer, 290 - 10);  // no second cost, only the seconds gone by
}

// A slot switched off with the bomb in the hand (the chicken swapping at a
// stage chicken) puts the bomb away and lets the chicken move again.
TEST(TimeBomb, SwitchingTheSlotOffWithTheBombHeldFreesTheChicken) {
    Pink f;
    f.raise();
    f.player().PlayerAbilitySet(0);
    f.steps(1);
    EXPECT_FLOAT_EQ(f.player().speed, 1.0f);
    EXPECT_FALSE(f.power().hasTimeBoom);
    EXPECT_FALSE(f.bombObject().activeSelf());
}

TEST(TimeBomb, TheDriverShowsTheBomb) {
    Pink f;
    f.raise();
    f.press();
    f.hold(true);
    f.seconds(1.0);
    nlohmann::json s = abilitiesDriverState(*f.engine);
    EXPECT_EQ(s["slot"], 3);
    EXPECT_EQ(s["hasTimeBoom"], true);
    EXPECT_EQ(s["isCharging"], true);
    EXPECT_NEAR(s["charge"].get<float>(), 0.5f, 0.05f);
    EXPECT_EQ(s["bombInFlight"], false);
    f.hold(false);
    f.steps(1);
    s = abilitiesDriverState(*f.engine);
    EXPECT_EQ(s["bombInFlight"], true);
    EXPECT_EQ(s["explosions"], 0);
    f.untilBlast();
    s = abilitiesDriverState(*f.engine);
    EXPECT_EQ(s["bombInFlight"], false);
    EXPECT_EQ(s["explosions"], 1);
    EXPECT_EQ(s["exploding"], true);
}

}  // namespace
}  // namespace hl::test
