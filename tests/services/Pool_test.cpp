// Object pools: oldest item first, growth by one copy, forgetting before a
// scene change, and what callers get when the pool is gone.
#include <gtest/gtest.h>

#include "flow/Effect_StoneFrag.h"
#include "flow/Effect_WarningBox.h"
#include "services/ServicesFixture.h"

namespace hl::test {
namespace {

class Chip : public Component {};

class Pools : public ::testing::Test {
protected:
    Pools() {
        fx.engine->registry().add<Chip>("Chip");
        fx.scene(R"({"name": "Template", "active": false, "components": [{"type": "Chip"}]},
                    {"name": "Holder"})");
        templ = fx.find("Template");
        holder = fx.find("Holder");
    }
    ObjectPooling<Chip>* make(int count = 5) { return PoolManager::CreatePool<Chip>(*templ, holder, count); }

    ServicesFixture fx;
    GameObject* templ = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(Pools, HandOutOldestFirstAndGrowByOneWhenAllAreInUse) {
    ObjectPooling<Chip>* pool = make();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->size(), 5u);
    EXPECT_EQ(holder->childCount(), 5u);
    for (const auto& item : pool->items()) EXPECT_FALSE(item->gameObject().activeSelf());

    std::vector<Chip*> taken;
    for (int i = 0; i < 6; ++i) taken.push_back(PoolManager::GetItem<Chip>());
    for (Chip* c : taken) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->gameObject().activeSelf());
        EXPECT_EQ(c->gameObject().parent(), holder);
    }
    // The first five are the pool's own, the sixth a new copy; the pool now holds six.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(taken[i], pool->items()[i].get());
    EXPECT_EQ(pool->size(), 6u);
    EXPECT_EQ(holder->childCount(), 6u);

    // Handed back by deactivation: the oldest comes out again before any newer one.
    taken[3]->gameObject().setActive(false);
    taken[0]->gameObject().setActive(false);
    EXPECT_EQ(PoolManager::GetItem<Chip>(), taken[0]);
    // The head (item 1) is still in use, so the pool grows although item 3 waits further back.
    Chip* grown = PoolManager::GetItem<Chip>();
    EXPECT_NE(grown, taken[3]);
    EXPECT_EQ(pool->size(), 7u);
}

TEST_F(Pools, AfterResetThereIsNoItemAndCallersSkipTheirEffect) {
    make();
    PoolManager::ResetPool();
    EXPECT_EQ(PoolManager::poolCount(), 0u);
    EXPECT_EQ(PoolManager::GetItem<Chip>(), nullptr);
    // The effect entry points skip instead of crashing while no stage pools exist.
    EXPECT_EQ(ParticleManager::CreateParticle<Effect_StoneFrag>({1, 2}), nullptr);
    EXPECT_EQ(ParticleManager::CreateWarningAnchorBox({0, 0}, {100, 100}, 2, Color{1, 0, 0, 1}, Color{1, 1, 1, 1},
                                                      0.2f, 80),
              nullptr);
    EXPECT_EQ(ParticleManager::CreateWarningPosBox({0, 0}, {100, 100}, 2, Color{1, 0, 0, 1}, Color{1, 1, 1, 1},
                                                   0.2f, 80),
              nullptr);
    fx.frames(1);
}

TEST_F(Pools, DestroyedItemsAreDroppedNotHandedOut) {
    ObjectPooling<Chip>* pool = make(2);
    Chip* first = pool->items()[0].get();
    fx.engine->destroy(&first->gameObject());
    fx.frames(1);
    Chip* next = PoolManager::GetItem<Chip>();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isDestroyed());
    EXPECT_EQ(pool->liveCount(), pool->size());
    EXPECT_EQ(pool->size(), 1u);
}

TEST_F(Pools, APoolLeftFromAFinishedSceneHandsOutNothing) {
    make(3);
    PoolManager::GetItem<Chip>();
    fx.scene(R"({"name": "Elsewhere"})", "Other");  // a load that nobody reset the pools for
    fx.markLog();
    EXPECT_EQ(PoolManager::GetItem<Chip>(), nullptr);
    EXPECT_EQ(PoolManager::GetItem<Chip>(), nullptr);
    fx.frames(1);
    EXPECT_EQ(fx.logLines(LogLevel::Warning).size(), 1u) << "said once, not on every request";
}

TEST_F(Pools, ASecondPoolOfOneTypeKeepsTheLiveOne) {
    ObjectPooling<Chip>* first = make(3);
    fx.markLog();
    ObjectPooling<Chip>* again = make(5);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->size(), 3u);
    ASSERT_EQ(fx.logLines(LogLevel::Warning).size(), 1u);
    EXPECT_NE(fx.logLines(LogLevel::Warning)[0].find("already exists"), std::string::npos);
}

TEST_F(Pools, ATemplateWithoutTheComponentMakesNoItems) {
    fx.scene(R"({"name": "Plain", "active": false}, {"name": "Holder"})");
    ObjectPooling<Chip>* pool = PoolManager::CreatePool<Chip>(*fx.find("Plain"), fx.find("Holder"), 3);
    EXPECT_EQ(pool->size(), 0u);
    EXPECT_EQ(PoolManager::GetItem<Chip>(), nullptr);
    EXPECT_FALSE(fx.logLines(LogLevel::Error).empty());
}

// A stage reload: the pools go before the load and the new stage makes them
// again, with no complaint about a pool that already exists.
TEST(StagePools, AReloadClearsThePoolsAndTheNewStageMakesThemAgain) {
    ServicesFixture fx;
    fx.stage();
    const auto before = PoolManager::sizes();
    ASSERT_EQ(before.size(), 7u);
    for (const auto& [name, count] : before) EXPECT_EQ(count, 5u) << name;

    for (bool resetFirst : {true, false}) {
        SCOPED_TRACE(resetFirst ? "reset before the load" : "load without a reset");
        fx.markLog();
        if (resetFirst) PoolManager::ResetPool();
        fx.engine->scenes().loadNow("Test");
        fx.frames(1);
        EXPECT_EQ(PoolManager::sizes(), before);
        EXPECT_TRUE(fx.logLines(LogLevel::Warning).empty());
        // The new stage's items are live and belong to the new manager.
        Effect_StoneFrag* chip = ParticleManager::CreateParticle<Effect_StoneFrag>({0, 0});
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->gameObject().parent(), &ParticleManager::Instance->gameObject());
    }
}

}  // namespace
}  // namespace hl::test
