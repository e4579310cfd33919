// The sleeping stage chicken through its prefab and the interaction prompt:
// the touch stops the chicken and offers the swap; L takes the sleeping
// chicken's place and power; a running power refuses; the future only ends.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "abilities/Ability_FutureCreate.h"
#include "flow/Game.h"
#include "flow/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerSprites.h"
#include "player/SlotPower.h"
#include "stage/items/ChickenObject.h"

namespace hl::test {
namespace {

struct SwapStage : ItemsStage {
    explicit SwapStage(int chicken, int sleeper) : ItemsStage(chicken) {
        GameObject& o = place("SleepingChicken", {3.0f, ItemsStage::kGround});
        sleeping = o.getComponent<ChickenObject>();
        sleeping->chickenId = sleeper;
        steps(1);
    }
    // Walks right into the sleeping chicken, which stops it.
    void walkIntoIt() {
        walkTo(3.0f, 120);
        steps(2);
    }
    InteractionManager& prompt() { return *engine->scene().findObjectOfType<InteractionManager>(); }
    ChickenObject* sleeping = nullptr;
};

TEST(ChickenSwap, TheTouchStopsTheChickenAndTheSwapGivesItTheSleepersPower) {
    SwapStage f(/*chicken=*/0, /*sleeper=*/1);
    ChickenObject& c = *f.sleeping;
    EXPECT_FALSE(c.isOffered());
    f.walkIntoIt();
    EXPECT_TRUE(c.isOffered());
    EXPECT_FLOAT_EQ(f.player().speed, 0.0f);
    EXPECT_FALSE(c.collider2D->enabled());
    EXPECT_LT(f.where().x, 3.0f);
    EXPECT_EQ(f.prompt().offered(), &c);  // the interaction button stands in for the ability button
    EXPECT_TRUE(f.find(InteractionManager::kInteractionBtnName)->activeSelf());

    const std::vector<int> party = f.gm().remainChickenIndex;
    f.interact();
    PlayerController& p = f.player();
    EXPECT_EQ(p.abilityNumber, 1);
    // Only the stage changes hands: the party and the chosen chicken stay as they are.
    EXPECT_EQ(f.gm().remainChickenIndex, party);
    EXPECT_EQ(f.secure->getInt(SaveKeys::saveCurrentChickenIndex, -1), 0);
    EXPECT_TRUE(p.isSlotActive(PlayerController::kFutureSlot));
    EXPECT_FALSE(p.isSlotActive(0));
    EXPECT_EQ(p.livePower(), p.slotPower(PlayerController::kFutureSlot));
    EXPECT_EQ(p.playerAnimObj->getComponent<PlayerSprites>()->targetSheet, 1);
    EXPECT_FLOAT_EQ(p.speed, 1.0f);
    // The white chicken sleeps there now, and the swap is not offered again.
    EXPECT_EQ(c.chickenId, 0);
    EXPECT_EQ(c.gameObject().getComponent<PlayerSprites>()->targetSheet, 0);
    f.steps(1);
    EXPECT_EQ(c.gameObject().getComponent<SpriteRenderer>()->sprite.rfind("chicken_white/", 0), 0u);
    EXPECT_FALSE(c.isOffered());
    EXPECT_EQ(f.prompt().offered(), nullptr);

    // The new chicken's power is its own now: the press looks ahead.
    f.steps(5);
    f.press();
    EXPECT_TRUE(Game::isFutureVision());
}

TEST(ChickenSwap, ARunningPowerRefusesTheSwapWhichIsNotOfferedAgain) {
    SwapStage f(/*chicken=*/1, /*sleeper=*/0);
    f.walkIntoIt();
    ASSERT_TRUE(f.sleeping->isOffered());
    f.press();  // the foresight starts after the touch
    ASSERT_TRUE(Game::livePower()->isRunning());
    f.interact();
    EXPECT_EQ(f.player().abilityNumber, 1);
    EXPECT_EQ(f.sleeping->chickenId, 0);  // it keeps its chicken
    EXPECT_FALSE(f.sleeping->isOffered());
    EXPECT_FLOAT_EQ(f.player().speed, 1.0f);  // free to walk on
    auto* button = f.find(InteractionManager::kInteractionBtnName)->getComponent<Image>();
    EXPECT_GT(button->color.r, 0.9f);  // the refusal's red flash
    EXPECT_LT(button->color.g, 0.2f);
}

TEST(ChickenSwap, TouchedInsideTheFutureItOnlyEndsTheFuture) {
    SwapStage f(/*chicken=*/1, /*sleeper=*/0);
    f.press();
    ASSERT_TRUE(Game::isFutureVision());
    f.walk(1.0f);
    for (int i = 0; i < 120 && Game::isFutureVision(); ++i) f.steps(1);
    f.walk(0.0f);
    f.steps(2);
    EXPECT_FALSE(Game::isFutureVision());  // back to the present, at the sleeping body
    EXPECT_FALSE(f.sleeping->isOffered());
    EXPECT_TRUE(f.sleeping->collider2D->enabled());
    EXPECT_FLOAT_EQ(f.player().speed, 1.0f);
    EXPECT_LT(f.where().x, 1.0f);

    // Met again in the present, it offers the swap.
    f.steps(10);
    f.walkIntoIt();
    EXPECT_TRUE(f.sleeping->isOffered());
}

TEST(ChickenSwap, AChickenIdThatIsNoChickenIsNamedAndNeverStopsThePlayer) {
    SwapStage f(/*chicken=*/0, /*sleeper=*/9);
    const std::uint64_t from = Log::nextIndex();
    f.walkTo(5.0f, 200);
    EXPECT_GT(f.where().x, 4.9f);
    EXPECT_FALSE(f.sleeping->isOffered());
    EXPECT_FLOAT_EQ(f.player().speed, 1.0f);
    EXPECT_EQ(f.player().abilityNumber, 0);
    int named = 0;
    for (const LogLine& l : Log::since(from))
        named += l.text.find("ChickenObject 'SleepingChicken': chickenId: 9 is no chicken") != std::string::npos;
    EXPECT_EQ(named, 1);
}

}  // namespace
}  // namespace hl::test
