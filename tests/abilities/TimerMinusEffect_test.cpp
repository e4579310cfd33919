/*
 * Runs the timer's floating number in a loaded stage and checks its text, colour, slide and fade
 * against game time. A call sets the text and the start height at once, then slides from -20 to
 * -120 within a second, while the fade waits until 0.6 s. The sequence belongs to the component
 * that starts it, so the tests choose a starter and then sample between these moments.
 */
#include <gtest/gtest.h>

#include "AbilityFixture.h"
#include "abilities/TimerMinusEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace hl::test {
namespace {

struct Stage : AbilityFixture {
    Stage() { loadStage(); }
    TimerMinusEffect& effect() { return *find("TimerMinusEffect")->getComponent<TimerMinusEffect>(); }
    UiText& text() { return *effect().text; }
    float y() { return effect().gameObject().getComponent<RectTransform>()->anchoredPosition.y; }
};

TEST(TimerMinusEffect, ACostIsRedAndAGainTakesTheTimersColour) {
    struct Case {
        int seconds;
        bool isMinus;
        const char* shown;
        Color color;
    };
    // F8 is 248 and EC is 236, so green is about 0.973; the 2e-3 tolerance below is less than one
    // 8-bit step (about 0.0039).
    const Color timerColour = {1.0f, 248.0f / 255.0f, 236.0f / 255.0f, 1.0f};  // the stage's #FFF8EC
    for (const Case& c : {Case{10, true, "-10", {1, 0, 0, 1}}, Case{30, false, "+30", timerColour},
                          Case{7, true, "-7", {1, 0, 0, 1}}}) {
        SCOPED_TRACE(c.shown);
        Stage f;
        f.player().startSequence(f.effect().OnEffect(c.seconds, c.isMinus));
        EXPECT_EQ(f.text().text, c.shown);
        // 0.3 s is before the fade begins, so the expected colour still has full alpha.
        f.seconds(0.3);
        EXPECT_TRUE(colorNear(f.text().color, c.color, 2e-3f));
    }
}

TEST(TimerMinusEffect, SlidesDownAHundredUnitsAndFadesOutBy1_4Seconds) {
    Stage f;
    f.player().EffectShow_TimerUp(30);  // the time item's call by name
    EXPECT_EQ(f.text().text, "+30");
    EXPECT_FLOAT_EQ(f.y(), -20.0f);
    f.seconds(0.5);
    EXPECT_LT(f.y(), -20.0f);
    EXPECT_GT(f.y(), -120.0f);
    EXPECT_FLOAT_EQ(f.text().color.a, 1.0f);
    f.seconds(0.5);
    EXPECT_NEAR(f.y(), -120.0f, 1e-3f);
    EXPECT_GT(f.text().color.a, 0.2f);
    f.seconds(0.45);
    EXPECT_FLOAT_EQ(f.text().color.a, 0.0f);
    // It rests there, transparent, until the next call.
    f.seconds(2.0);
    EXPECT_NEAR(f.y(), -120.0f, 1e-3f);
    EXPECT_FLOAT_EQ(f.text().color.a, 0.0f);
}

TEST(TimerMinusEffect, ASecondCallRestartsTheSlideAndTheFirstFadeStillComes) {
    Stage f;
    f.player().startSequence(f.effect().OnEffect(10, true));
    // At 0.4 s the first fade is still to come. The check 0.5 s after the second call falls at 0.9
    // s, when the second call's own fade is not due until 1.0 s.
    f.seconds(0.4);
    f.player().startSequence(f.effect().OnEffect(30, false));
    EXPECT_EQ(f.text().text, "+30");
    EXPECT_FLOAT_EQ(f.y(), -20.0f);
    f.seconds(0.5);
    EXPECT_LT(f.y(), -20.0f);
    EXPECT_GT(f.y(), -120.0f);
    // The first call's fade began at 0.6 s and has the new number fading too.
    EXPECT_LT(f.text().color.a, 1.0f);
    f.seconds(1.0);
    EXPECT_FLOAT_EQ(f.text().color.a, 0.0f);
}

TEST(TimerMinusEffect, StopsWithTheCallersObject) {
    Stage f;
    GameObject* caller = f.engine->scene().createObject("Caller");
    auto* holder = caller->addComponent<TimerMinusEffect>();  // any component starts the sequence
    holder->startSequence(f.effect().OnEffect(10, true));
    f.seconds(0.4);
    // Switched off at 0.4 s, ahead of the fade's start at 0.6 s, so the number keeps its full
    // alpha at 1.9 s.
    caller->setActive(false);
    f.seconds(1.5);
    EXPECT_FLOAT_EQ(f.text().color.a, 1.0f);  // the fade out never started
}

}  // namespace
}  // namespace hl::test
