/*
 * Runs the blue chicken's speed-up on a plain floor and checks it from the first press to the end
 * of the cooldown. One press starts a run; a second press, or about 16 seconds left alone, ends it
 * and starts the 30-second cooldown. Speed and timer scale switch at the press, while pitch,
 * volume and the sand clock move over the following seconds, so the tests step game time before
 * reading those. Each test builds its own stage, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include "PowersFixture.h"
#include "abilities/Ability_TimeFaster.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/RectTransform.h"

namespace hl::test {
namespace {

constexpr int kBlue = 2;

// The blue chicken on a long floor, power ready.
struct Blue : PowersFixture {
    // The floor is 400 wide and centred on x = 0, so even the sped-up walks stay far from its
    // ends.
    Blue() : PowersFixture(kBlue, kFloor) {}
    Ability_TimeFaster& faster() { return power<Ability_TimeFaster>(PlayerController::kTimeFasterSlot); }
    AudioSource& music() { return *object("Music").getComponent<AudioSource>(); }
    AudioSource& chickenSound() { return *player().audioSource; }
    RectTransform& sandClock() { return *faster().clockUISandClock; }
    // How far the chicken walks right in this long.
    float walk(double s) {
        // The result is the change in x, including the two steps after the control is let go;
        // normal and sped-up walks are measured the same way and can be compared.
        float from = player().gameObject().position().x;
        steer(1.0f);
        seconds(s);
        steer(0.0f);
        steps(2);
        return player().gameObject().position().x - from;
    }
};

TEST(TimeFaster, RunsFourTimesAsFarAndDrainsTheTimer1Point3TimesAsFast) {
    Blue f;
    // Measured before the press, as the baseline for the sped-up walk below.
    float normal = f.walk(0.5);
    f.press();
    Ability_TimeFaster& p = f.faster();
    ASSERT_TRUE(p.isAbilityEnable);
    EXPECT_TRUE(Game::isTimeFaster());
    EXPECT_FLOAT_EQ(f.player().speed, 2.0f);
    // This is 1 / 1.3: with each timer second lasting about 0.769 s, the 10 s waited below take
    // about 13 off the timer.
    EXPECT_FLOAT_EQ(f.gm().timerScale, 0.7692308f);
    EXPECT_EQ(f.icon().sprite, "timepowers/icon_timefaster_stop");
    EXPECT_FALSE(f.ring().gameObject().activeSelf());
    EXPECT_TRUE(p.effect->activeSelf());
    EXPECT_FLOAT_EQ(ScreenGlitch::instance()->intensity, 0.194f);

    EXPECT_NEAR(f.walk(0.5), 4.0f * normal, 0.05f);
    // Music and the chicken's own sounds have risen after 3 s, the music a little quieter.
    f.seconds(2.5);
    EXPECT_NEAR(f.music().pitch, 1.5f, 1e-3f);
    EXPECT_NEAR(f.chickenSound().pitch, 1.5f, 1e-3f);
    EXPECT_NEAR(f.music().volume, 0.4f, 1e-3f);

    int before = f.gm().timer;
    f.seconds(10.0);
    // The timer is a whole number and the wait may begin partway through a count, hence the leeway
    // of 1.
    EXPECT_NEAR(before - f.gm().timer, 13, 1);
}

TEST(TimeFaster, ASecondPressEndsItAndStartsTheCooldownFromThatPress) {
    Blue f;
    f.press();
    f.seconds(4.0);
    f.press();
    double ended = f.now();
    Ability_TimeFaster& p = f.faster();
    EXPECT_FALSE(p.isAbilityEnable);
    EXPECT_FLOAT_EQ(f.player().speed, 1.0f);
    EXPECT_FLOAT_EQ(f.gm().timerScale, 1.0f);
    // The countdown is back at its full 15 although the run was cut short after 4 s.
    EXPECT_FLOAT_EQ(p.currentTime, 15.0f);
    EXPECT_NEAR(p.abilityCurrentCoolDown, 30.0f, 0.05f);
    EXPECT_EQ(f.icon().sprite, "abilities/icon_timefaster");
    EXPECT_TRUE(f.ring().gameObject().activeSelf());
    EXPECT_FALSE(p.effect->activeSelf());
    EXPECT_FLOAT_EQ(ScreenGlitch::instance()->intensity, 0.0f);

    f.seconds(2.1);
    EXPECT_NEAR(f.music().pitch, 1.0f, 1e-3f);
    EXPECT_NEAR(f.chickenSound().pitch, 1.0f, 1e-3f);
    EXPECT_NEAR(f.music().volume, 0.8f, 1e-3f);  // the stage's music volume
    EXPECT_FALSE(p.clockUI->activeSelf());

    // The next press inside the 30 s is refused and changes nothing.
    f.untilTime(ended + 20.0);
    f.press();
    EXPECT_FALSE(p.isAbilityEnable);
    EXPECT_TRUE(justFlashedRed(f.ring().color));
    EXPECT_FLOAT_EQ(f.player().speed, 1.0f);
    // The refused press at 20 s must not have restarted the cooldown, or this one, just past 30 s,
    // would be refused too.
    f.untilTime(ended + 30.1);
    f.press();
    EXPECT_TRUE(p.isAbilityEnable);
}

TEST(TimeFaster, LeftAloneItEndsAfter16SecondsTickingOnceASecond) {
    Blue f;
    f.press();
    double pressed = f.now();
    Ability_TimeFaster& p = f.faster();
    AudioSource& ticks = *p.audioClockSoundSource;
    std::string last = ticks.clip;
    int flips = 0;
    while (f.now() < pressed + 15.98) {
        f.steps(1);
        // A tick is seen as a change of clip, so both the count and the remembered clip are
        // updated under the same condition.
        if (ticks.clip != last) ++flips, last = ticks.clip;
    }
    EXPECT_TRUE(p.isAbilityEnable);
    EXPECT_GE(flips, 14);
    EXPECT_LE(flips, 16);
    // Up to 0.4 s of cooldown may have passed by now if the run ended at 16.0 s, which the 0.42
    // tolerance below allows for.
    f.untilTime(pressed + 16.4);
    EXPECT_FALSE(p.isAbilityEnable);
    EXPECT_FLOAT_EQ(f.player().speed, 1.0f);
    EXPECT_NEAR(p.abilityCurrentCoolDown, 30.0f, 0.42f);  // counted from the end
}

TEST(TimeFaster, TheSandClockBreaksFallsAndComesBackWholeAfterTheEnd) {
    Blue f;
    Ability_TimeFaster& p = f.faster();
    const Vec2 home = f.sandClock().anchoredPosition;
    f.press();
    f.seconds(1.1);
    EXPECT_FALSE(p.isSandClockBroken());
    EXPECT_GT(p.sandClockWhite->alpha(), 0.0f);  // the white flash is coming up
    // Now 1.4 s after the press: the glass has to break between the 1.1 s check and this one.
    f.seconds(0.3);
    EXPECT_TRUE(p.isSandClockBroken());
    EXPECT_FLOAT_EQ(p.sandClockWhite->alpha(), 0.0f);
    f.seconds(3.2);
    Vec2 fallen = f.sandClock().anchoredPosition;
    EXPECT_NEAR(fallen.y - home.y, -1477.0f, 0.5f);
    // The sideways drift may be anything from -180 up to but not including 180, so just its range
    // is checked, unlike the fixed drop of 1477.
    EXPECT_GE(fallen.x - home.x, -180.0f);
    EXPECT_LT(fallen.x - home.x, 180.0f);
    // Half a turn may read as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::fabs(f.sandClock().gameObject().rotation()), 180.0f, 0.5f);
    // The face has spun up meanwhile.
    f.seconds(1.0);
    EXPECT_NEAR(p.rotateSpeed, 350.0f, 0.5f);

    f.press();
    // By the end of this wait the clock must be hidden and its position, rotation and speeds back
    // at their starting values, ready for another run.
    f.seconds(2.1);
    EXPECT_FALSE(p.clockUI->activeSelf());
    EXPECT_FALSE(p.isSandClockBroken());
    EXPECT_NEAR(f.sandClock().anchoredPosition.x, home.x, 1e-3f);
    EXPECT_NEAR(f.sandClock().anchoredPosition.y, home.y, 1e-3f);
    EXPECT_NEAR(f.sandClock().gameObject().rotation(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.rotateSpeed, 10.0f);
    EXPECT_FLOAT_EQ(p.stringEffectSpeed, 0.5f);
    EXPECT_FLOAT_EQ(p.featherEffectSpeed, 0.1f);
}

// Ended before the glass broke: it never breaks afterwards, and the spin-up
// does not go on, so the next run starts from the resting speed.
TEST(TimeFaster, EndedBeforeTheGlassBreaksTheClockStaysWholeAndAtRest) {
    Blue f;
    Ability_TimeFaster& p = f.faster();
    const Vec2 home = f.sandClock().anchoredPosition;
    f.press();
    f.seconds(0.5);
    f.press();
    // Long enough to pass the moments when an unbroken run would have shattered the glass, dropped
    // the clock and spun up the face, so any step still pending would show.
    f.seconds(6.0);
    EXPECT_FALSE(p.isSandClockBroken());
    EXPECT_FLOAT_EQ(p.sandClockWhite->alpha(), 0.0f);
    EXPECT_NEAR(f.sandClock().anchoredPosition.y, home.y, 1e-3f);
    EXPECT_FLOAT_EQ(p.rotateSpeed, 10.0f);
}

TEST(TimeFaster, ADeadChickenKeepsItRunning) {
    Blue f;
    f.press();
    f.seconds(1.5);
    f.player().playerState = PlayerState::DEAD;
    // With the 1.5 s before it this makes 21.5 s, well past the 16 s at which a living chicken's
    // run ends.
    f.seconds(20.0);
    EXPECT_TRUE(f.faster().isAbilityEnable);
    EXPECT_FLOAT_EQ(f.gm().timerScale, 0.7692308f);
}

TEST(TimeFaster, TheDriverShowsTheCountdown) {
    Blue f;
    f.press();
    // Three whole seconds have been counted off, 15 - 3 = 12; stopping at the half second keeps
    // the reading away from the next count.
    f.seconds(3.5);
    nlohmann::json s = abilitiesDriverState(*f.engine);
    EXPECT_EQ(s["slot"], 2);
    EXPECT_EQ(s["isAbilityEnable"], true);
    EXPECT_FLOAT_EQ(s["currentTime"].get<float>(), 12.0f);
    EXPECT_EQ(s["isSandClockBroken"], true);
}

}  // namespace
}  // namespace hl::test
