// Item blocks through the real prefabs: the chicken jumps into them from
// below, they break or turn used, release what they carry, and the brown
// chicken's foresight puts rehearsed hits back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "abilities/Ability_FutureCreate.h"
#include "enemies/EnemiesInstall.h"
#include "enemies/Enemy.h"
#include "flow/Game.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/view/SpriteRenderer.h"
#include "stage/items/ChickenObject.h"
#include "stage/items/ItemBlock.h"
#include "stage/items/Item_1up.h"
#include "stage/items/Item_timeUp.h"

namespace hl::test {
namespace {

using Strings = std::vector<std::string>;

ItemBlock& blockOf(GameObject& o) { return *o.getComponent<ItemBlock>(); }

// The debris bursts the particle manager holds now.
std::vector<ParticleSystem*> debris() {
    std::vector<ParticleSystem*> out;
    GameObject& pm = ParticleManager::Instance->gameObject();
    for (const auto& c : pm.children())
        if (c->name() == "blockParticle" && !c->isDestroyed())
            if (auto* ps = c->getComponent<ParticleSystem>()) out.push_back(ps);
    return out;
}

std::vector<GameObject*> released(ItemsStage& f) {
    std::vector<GameObject*> out;
    for (const auto& c : f.spawned().children())
        if (!c->isDestroyed()) out.push_back(c.get());
    return out;
}

TEST(ItemBlock, ABrickHitFromBelowBouncesTheChickenAndBreaksIntoDebris) {
    ItemsStage f;
    Ref<GameObject> brick(&f.blockAbove("Brick"));
    const std::uint64_t mark = f.soundMark();
    f.jump();
    float rising = 0.0f;
    for (int i = 0; i < 60 && brick && !blockOf(*brick).isTrigger; ++i) {
        rising = f.player().rb->velocity().y;
        f.steps(1);
    }
    ASSERT_TRUE(brick.get() == nullptr || blockOf(*brick).isTrigger) << "the jump never reached the brick";
    // The rise turned into a fall at six tenths of its speed, in the frame of the hit.
    EXPECT_LT(f.player().rb->velocity().y, 0.0f);
    EXPECT_GT(rising, 0.0f);
    f.steps(1);
    EXPECT_EQ(brick.get(), nullptr);  // the white chicken breaks it for good
    ASSERT_EQ(debris().size(), 1u);
    EXPECT_EQ(debris()[0]->texture, "effects/debris_brick");
    EXPECT_EQ(debris()[0]->gameObject().position().y, ItemsStage::kGround + ItemsStage::kBlockHeight);
    EXPECT_EQ(f.sharedSounds(mark), Strings{"brick_break"});  // nothing inside: no release sound
    EXPECT_TRUE(released(f).empty());
    EXPECT_EQ(ItemBlock::destroyedBricks(), 1);

    f.seconds(1.6);  // the fragments stay a second and a half
    EXPECT_TRUE(debris().empty());
}

TEST(ItemBlock, AQuestionBlockReleasesItsItemOnceAndStaysAsAUsedBlock) {
    ItemsStage f;
    GameObject& block = f.blockAbove("QuestionBlock");
    ItemBlock& b = blockOf(block);
    auto* sprite = block.getComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->sprite, f.objects().Spr_questionBlockDefault);
    const std::uint64_t mark = f.soundMark();
    f.jumpAndLand();
    f.seconds(0.5);
    EXPECT_TRUE(b.isTrigger);
    EXPECT_TRUE(b.isRealTrigger);
    EXPECT_EQ(sprite->sprite, f.objects().Spr_questionBlockTriggered);
    EXPECT_EQ(f.sharedSounds(mark), (Strings{"block_item", "block_hit"}));
    auto out = released(f);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_NE(out[0]->getComponent<Item_1up>(), nullptr);
    // Risen a whole block out of it, grown and faded in.
    EXPECT_NEAR(out[0]->position().y, ItemsStage::kGround + ItemsStage::kBlockHeight + 1.0f, 1e-3f);
    EXPECT_NEAR(out[0]->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(out[0]->getComponent<SpriteRenderer>()->color.a, 1.0f, 1e-3f);
    EXPECT_EQ(b.releasedObject.get(), out[0]);

    // The second hit: no bounce, no sound, nothing more comes out.
    const std::uint64_t again = f.soundMark();
    f.jump();
    bool bounced = false;
    for (int i = 0; i < 40; ++i) {
        float before = f.player().rb->velocity().y;
        f.steps(1);
        bounced |= before > 1.0f && f.player().rb->velocity().y < -0.5f * before;
    }
    f.steps(60);
    EXPECT_FALSE(bounced);
    EXPECT_TRUE(f.sharedSounds(again).empty());
    EXPECT_EQ(released(f).size(), 1u);
    EXPECT_EQ(sprite->sprite, f.objects().Spr_questionBlockTriggered);
}

TEST(ItemBlock, WhatABrickReleasesRisesHalfABlockAndPlaysItsAppearance) {
    ItemsStage f;
    GameObject& brick = f.blockAbove("Brick");
    blockOf(brick).item = "Item_timeUp";
    f.jump();
    f.steps(8);
    auto out = released(f);
    ASSERT_EQ(out.size(), 1u);
    GameObject& clock = *out[0];
    ASSERT_NE(clock.getComponent<Item_timeUp>(), nullptr);
    // Half-way through its appearance: partly grown, partly seen, on its way up.
    EXPECT_GT(clock.localScale().x, 0.0f);
    EXPECT_LT(clock.localScale().x, 1.0f);
    EXPECT_LT(clock.getComponent<SpriteRenderer>()->color.a, 1.0f);
    f.seconds(0.6);
    EXPECT_NEAR(clock.position().y, ItemsStage::kGround + ItemsStage::kBlockHeight + 0.5f, 1e-3f);
    EXPECT_NEAR(clock.localScale().x, 1.0f, 1e-3f);
}

TEST(ItemBlock, AnyPrefabComesOutThroughItsOwnAppearanceAnEnemyToo) {
    ItemsStage f;
    registerEnemyComponents(f.engine->registry());
    GameObject& block = f.blockAbove("QuestionBlock");
    blockOf(block).item = "CatEnemy";
    f.jump();
    f.steps(8);
    auto out = released(f);
    ASSERT_EQ(out.size(), 1u);
    auto* cat = out[0]->getComponent<Enemy>();
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(cat->isAppearing);  // on its way out of the block, touching nothing
    f.seconds(0.6);
    EXPECT_FALSE(cat->isAppearing);
    EXPECT_NEAR(out[0]->localScale().x, 1.0f, 1e-3f);
}

TEST(ItemBlock, AnItemThatIsNoPrefabIsNamedAndTheBlockStillWorks) {
    ItemsStage f;
    GameObject& block = f.blockAbove("QuestionBlock");
    blockOf(block).item = "NoSuchItem";
    const std::uint64_t from = Log::nextIndex();
    f.jumpAndLand();
    EXPECT_TRUE(blockOf(block).isTrigger);
    EXPECT_TRUE(released(f).empty());
    bool named = false;
    for (const LogLine& l : Log::since(from))
        named |= l.text.find("ItemBlock 'QuestionBlock': item: no prefab 'NoSuchItem'") != std::string::npos;
    EXPECT_TRUE(named);
}

// The brown chicken on the stage, with blocks over its head and over the road
// ahead, there from the start so the foresight gathers them.
const char* kBlocksAhead = R"(
  {"prefab": "Brick", "name": "Overhead", "position": [0, 2]},
  {"prefab": "QuestionBlock", "name": "Question", "position": [3, 2]},
  {"prefab": "Brick", "name": "ClockBrick", "position": [6, 2], "components": [{"type": "ItemBlock", "item": "Item_timeUp"}]})";

struct BrownStage : ItemsStage {
    BrownStage() : ItemsStage(/*chicken=*/1, kBlocksAhead) {}
    GameObject& block(const char* name) { return *find(name); }
};

TEST(ItemBlock, ABrickTheBrownChickenBreaksForRealHidesAndStaysBrokenAfterAFuture) {
    BrownStage f;
    Ref<GameObject> brick(&f.block("Overhead"));
    f.jumpAndLand();
    ASSERT_TRUE(brick);  // hidden, not destroyed: a future might have had to undo it
    ItemBlock& b = blockOf(*brick);
    EXPECT_TRUE(b.isHidden());
    EXPECT_TRUE(b.isRealTrigger);
    EXPECT_FLOAT_EQ(brick->getComponent<SpriteRenderer>()->color.a, 0.0f);

    f.press();  // into the future
    ASSERT_TRUE(Game::isFutureVision());
    f.steps(5);
    f.press();  // and back
    ASSERT_FALSE(Game::isFutureVision());
    f.steps(2);
    EXPECT_TRUE(b.isHidden());  // the hit was real
    EXPECT_FALSE(brick->getComponent<Rigidbody2D>()->simulated);
}

TEST(ItemBlock, TheReturnFromTheFuturePutsRehearsedBlocksBackAndDestroysWhatTheyReleased) {
    BrownStage f;
    GameObject& question = f.block("Question");
    Ref<GameObject> brick(&f.block("ClockBrick"));
    f.walkTo(1.5f);  // out from under the brick overhead
    f.steps(5);

    f.press();
    ASSERT_TRUE(Game::isFutureVision());
    f.walkTo(3.0f);
    f.jumpAndLand();
    f.walkTo(6.0f);
    f.jumpAndLand();
    ASSERT_TRUE(blockOf(question).isTrigger);
    ASSERT_TRUE(brick) << "a brick broken in the future only hides";
    EXPECT_TRUE(blockOf(*brick).isHidden());
    EXPECT_FALSE(blockOf(question).isRealTrigger);
    std::vector<Ref<GameObject>> made;
    for (GameObject* o : released(f)) made.emplace_back(o);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(f.objects().createdObjectWhileFutureList.size(), 2u);

    f.press();  // back to the present, at the sleeping body
    ASSERT_FALSE(Game::isFutureVision());
    f.steps(2);
    EXPECT_NEAR(f.where().x, 1.5f, 0.11f);
    EXPECT_FALSE(blockOf(question).isTrigger);
    EXPECT_EQ(question.getComponent<SpriteRenderer>()->sprite, f.objects().Spr_questionBlockDefault);
    EXPECT_FALSE(blockOf(*brick).isTrigger);
    EXPECT_FALSE(blockOf(*brick).isHidden());
    EXPECT_TRUE(brick->getComponent<Rigidbody2D>()->simulated);
    EXPECT_FLOAT_EQ(brick->getComponent<SpriteRenderer>()->color.a, 1.0f);
    for (const Ref<GameObject>& o : made) EXPECT_EQ(o.get(), nullptr);
    EXPECT_TRUE(f.objects().createdObjectWhileFutureList.empty());

    // In the present the block gives its item for good.
    f.walkTo(3.0f);
    f.jumpAndLand();
    EXPECT_TRUE(blockOf(question).isRealTrigger);
    EXPECT_EQ(released(f).size(), 1u);
    EXPECT_TRUE(f.objects().createdObjectWhileFutureList.empty());
}

TEST(ItemBlock, ABlockEmptiedByAnotherChickenStaysUsedWhenTheBrownOneTakesOverAndLooksAhead) {
    ItemsStage f;  // the white chicken
    GameObject& question = f.blockAbove("QuestionBlock");
    f.jumpAndLand();
    ASSERT_TRUE(blockOf(question).isTrigger);
    // The white chicken's hit is real too: the brown chicken's return must not refill the block.
    EXPECT_TRUE(blockOf(question).isRealTrigger);

    GameObject& sleeper = f.place("SleepingChicken", {2.0f, ItemsStage::kGround});
    sleeper.getComponent<ChickenObject>()->chickenId = 1;
    f.walkTo(1.5f);
    f.steps(5);
    f.interact();
    ASSERT_EQ(f.player().abilityNumber, 1);
    f.steps(5);
    f.press();
    ASSERT_TRUE(Game::isFutureVision());
    f.steps(5);
    f.press();
    ASSERT_FALSE(Game::isFutureVision());
    f.steps(2);
    EXPECT_TRUE(blockOf(question).isTrigger);
    EXPECT_EQ(question.getComponent<SpriteRenderer>()->sprite, f.objects().Spr_questionBlockTriggered);
    EXPECT_EQ(released(f).size(), 1u);
}

}  // namespace
}  // namespace hl::test
