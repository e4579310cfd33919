// The extra life and the extra time through their prefabs: who may take them
// and what they give.
#include <gtest/gtest.h>

#include <string>

#include "ItemsFixture.h"
#include "abilities/Ability_FutureCreate.h"
#include "flow/Effect_Heart.h"
#include "flow/Game.h"
#include "flow/SaveKeys.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiText.h"
#include "stage/items/Item_timeUp.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// An item on the floor just ahead of the chicken, at head height.
GameObject& itemAhead(ItemsStage& f, const std::string& prefab) { return f.place(prefab, {2.0f, 0.1f}); }

// A pooled heart effect is showing (the pool keeps the others switched off).
bool heartShown() { return !Engine::current().scene().findObjectsOfType<Effect_Heart>().empty(); }

TEST(Item_1up, TheLivingChickenTakesItForOneMoreLifeKeptInTheSave) {
    ItemsStage f;
    GameObject& heart = itemAhead(f, "Item_1up");
    const int lives = f.gm().tempLife;
    const std::uint64_t mark = f.soundMark();
    f.walkTo(2.0f);
    EXPECT_FALSE(heart.activeSelf());
    EXPECT_EQ(f.gm().tempLife, lives + 1);
    EXPECT_EQ(f.secure->getInt(SaveKeys::tempLife, -99), lives + 1);
    EXPECT_EQ(f.sharedSounds(mark), std::vector<std::string>{"pickup"});
    EXPECT_TRUE(f.player().effect_1up->activeSelf());  // the sign rises over the chicken
    EXPECT_TRUE(heartShown());
}

struct TimeCase {
    std::string name;
    int plusTime;  // < 0: the prefab's own
    int gained;
};

class Item_timeUpGain : public ::testing::TestWithParam<TimeCase> {};

TEST_P(Item_timeUpGain, AddsExactlyItsSecondsToTheCountdown) {
    const TimeCase& c = GetParam();
    ItemsStage f;
    GameObject& clock = itemAhead(f, "Item_timeUp");
    if (c.plusTime >= 0) clock.getComponent<Item_timeUp>()->plusTime = c.plusTime;
    f.gm().timerScale = 1000.0f;  // the countdown holds still while the chicken walks
    f.walk(1.0f);
    int before = f.gm().timer;
    for (int i = 0; i < 300 && clock.activeSelf(); ++i) {
        before = f.gm().timer;
        f.steps(1);
    }
    f.walk(0.0f);
    EXPECT_FALSE(clock.activeSelf());
    EXPECT_EQ(f.gm().timer - before, c.gained);
    EXPECT_EQ(f.player().timerMinusEffect->getComponent<UiText>()->text, "+" + std::to_string(c.gained));
}

INSTANTIATE_TEST_SUITE_P(Items, Item_timeUpGain,
                         ::testing::Values(TimeCase{"TenByDefault", -1, 10}, TimeCase{"AsSetOnTheItem", 25, 25}),
                         NameOf{});

TEST(Items, ADeadChickenTakesNothing) {
    ItemsStage f;
    GameObject& heart = itemAhead(f, "Item_1up");
    const int lives = f.gm().tempLife;
    f.player().playerState = PlayerState::DEAD;
    // Carried into the item, as a body thrown by a hit would be.
    f.chicken().setPosition({2.0f, 0.0f});
    f.steps(5);
    EXPECT_TRUE(heart.activeSelf());
    EXPECT_EQ(f.gm().tempLife, lives);
}

TEST(Items, TheFutureLeavesAnItemWhereItIsAndThePresentTakesIt) {
    ItemsStage f(/*chicken=*/1);
    GameObject& heart = itemAhead(f, "Item_1up");
    const int lives = f.gm().tempLife;
    f.press();
    ASSERT_TRUE(Game::isFutureVision());
    f.walkTo(2.5f);
    EXPECT_TRUE(heart.activeSelf());
    EXPECT_EQ(f.gm().tempLife, lives);
    f.press();  // back at the sleeping body, behind the item
    ASSERT_FALSE(Game::isFutureVision());
    f.steps(3);
    ASSERT_LT(f.where().x, 1.0f);
    f.walkTo(2.5f);
    EXPECT_FALSE(heart.activeSelf());
    EXPECT_EQ(f.gm().tempLife, lives + 1);
}

}  // namespace
}  // namespace hl::test
