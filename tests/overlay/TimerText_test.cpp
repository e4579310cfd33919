/*
 * Sets the game manager's timer by hand, runs a frame and reads the text and colour that result.
 * The countdown is kept still through targetTime, so the value set is the value shown.
 */
#include <gtest/gtest.h>

#include "OverlayFixture.h"
#include "abilities/Ability.h"
#include "flow/GameUI.h"
#include "platform/ui/UiText.h"
#include "player/PlayerController.h"

namespace hl {
namespace {

// Exact comparison works because 0 and 1 are exact as floats.
bool isRed(Color c) { return c.r == 1.0f && c.g == 0.0f && c.b == 0.0f; }

struct TimerCase {
    int timer;
    bool abilityRuns;
    const char* text;
    bool red;
};

TEST(TimerText, ShowsThreeDigitsAndTurnsRedWhenShortOrWhileThePowerRuns) {
    test::OverlayFixture f;
    f.loadStage();
    GameManager& gm = *GameManager::Instance;
    gm.targetTime = 1e6f;  // the countdown itself stays still; the test sets the timer
    UiText* text = f.component<UiText>("TimerText");
    ASSERT_NE(text, nullptr);
    // abilityNumber is the index of the player's current ability in the list.
    Ability* power = gm.player->abilitys[static_cast<std::size_t>(gm.player->abilityNumber)]->getComponent<Ability>();
    ASSERT_NE(power, nullptr);

    // 100 and 99 mark the colour limit: 100 keeps the default, 99 turns red. Short values are
    // padded with zeros, 1234 is not cut, and 150 turns red only while the power runs.
    const TimerCase cases[] = {
        {150, false, "TIME\n150", false}, {100, false, "TIME\n100", false}, {99, false, "TIME\n099", true},
        {7, false, "TIME\n007", true},    {0, false, "TIME\n000", true},    {150, true, "TIME\n150", true},
        {1234, false, "TIME\n1234", false},
    };
    for (const TimerCase& c : cases) {
        gm.timer = c.timer;
        power->isAbilityEnable = c.abilityRuns;
        f.steps(1);
        EXPECT_EQ(text->text, c.text) << c.timer;
        EXPECT_EQ(isRed(text->color), c.red) << c.timer << (c.abilityRuns ? " with the power running" : "");
        if (!c.red) {
            EXPECT_EQ(text->color.r, gm.timerDefaultColor.r);
            EXPECT_EQ(text->color.b, gm.timerDefaultColor.b);
        }
    }
    power->isAbilityEnable = false;
}

TEST(TimerText, ANegativeTimerLeavesTheLastText) {
    test::OverlayFixture f;
    f.loadStage();
    GameManager& gm = *GameManager::Instance;
    gm.targetTime = 1e6f;
    // Zero is shown first, so the later check can tell a kept text from one written for -4.
    gm.timer = 0;
    f.steps(1);
    gm.timer = -4;
    f.steps(3);
    EXPECT_EQ(f.component<UiText>("TimerText")->text, "TIME\n000");
}

}  // namespace
}  // namespace hl
