// The pink chicken's time bomb and the eagle's rock: a falling rock caught in
// the blast breaks as on the ground and goes back under the eagle, so the
// eagle is free to fetch another (the blast's own cyan fade would leave it
// carrying a rock it no longer has).
#include <gtest/gtest.h>

#include "FlyerFixture.h"
#include "abilities/TimeBoom.h"

namespace hl::test {
namespace {

TEST(FlyerBomb, AFallingRockCaughtInTheBlastBreaksAndGoesBackToTheEagle) {
    FlyerStage f(/*chicken=*/3);
    f.loadFlyers(placed("EagleEnemy", "Eagle", {20.0f, 9.0f}, R"("havingRock": true, "enemySpeed": 0)"), 0.0f);
    auto& eagle = f.enemy<EagleEnemy>("Eagle");
    GameObject* bombObject = f.find("TimeBoom");
    ASSERT_NE(bombObject, nullptr);
    auto* bomb = bombObject->getComponent<TimeBoom>();
    eagle.Attack();
    f.steps(10);
    GameObject& rock = *eagle.rockObj;
    ASSERT_TRUE(rock.getComponent<EaglesRock>()->isFalling());
    // The bomb goes off beside the falling rock, out of reach of the eagle above.
    bombObject->setParent(nullptr, true);
    bombObject->setActive(true);
    bombObject->setPosition(rock.position() + Vec2{0.0f, -0.5f});
    bomb->explosionRadius = 1.0f;
    bomb->Boom();
    EXPECT_FALSE(eagle.havingRock);
    EXPECT_EQ(f.showing<Effect_StoneFrag>(), 1);
    EXPECT_EQ(rock.parent(), &eagle.gameObject());
    EXPECT_FALSE(rock.activeSelf());
    // The rock looks as it did: not faded away to cyan by the blast.
    f.seconds(2.5);
    EXPECT_EQ(rock.getComponent<SpriteRenderer>()->color, Color::white());
}

}  // namespace
}  // namespace hl::test
