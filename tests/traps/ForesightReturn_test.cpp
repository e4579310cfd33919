// The brown chicken's real foresight over real traps: what the chicken sets
// off in the future is back as it was when the chicken returns; what it sets
// off in the present, with the foresight ready, stays set off through the
// next return.
#include <gtest/gtest.h>

#include "TrapFixture.h"
#include "abilities/Ability_FutureCreate.h"
#include "flow/Game.h"
#include "platform/input/Input.h"
#include "player/MobileController.h"
#include "stage/traps/BearTrap.h"
#include "stage/traps/StalactiteTrap.h"

namespace hl::test {
namespace {

// A stalactite over x = 3 (its area from 1 to 5) and a bear trap at x = -4.
const char* kTraps = R"({"prefab": "StalactiteTrap", "name": "Stalactite", "position": [3, 4]},
                        {"prefab": "BearTrap", "name": "BearTrap", "position": [-4, 0]},
                        {"name": "Glitch", "components": [{"type": "ScreenGlitch"}]},
                        {"prefab": "MobileControls"})";

struct BrownChicken : TrapFixture {
    BrownChicken() : TrapFixture(/*chicken=*/1) {
        engine->registry().add<MobileController>("MobileController");  // the ability button
        // The on-screen arrows let go of the stick every frame they are not
        // touched, so this chicken is walked with the keyboard.
        keys = std::make_unique<Input>();
        engine->addSystem(keys.get());
        load(kTraps);
        gm().timer = 300;
    }
    ~BrownChicken() {
        engine->clearScenes();
        engine->removeSystem(keys.get());
    }
    void walkRight() { walk(1); }
    void walkLeft() { walk(-1); }
    void stand() { walk(0); }
    void walk(int direction) {
        keys->setKey(Key::Left, direction < 0);
        keys->setKey(Key::Right, direction > 0);
    }
    Ability_FutureCreate& foresight() {
        return *player().abilitys[PlayerController::kFutureSlot]->getComponent<Ability_FutureCreate>();
    }
    void press() {
        input().joystickKeyAbility = true;
        steps(1);
    }
    float x() { return player().gameObject().position().x; }
    std::unique_ptr<Input> keys;
    StalactiteTrap& stalactite() { return trap<StalactiteTrap>("Stalactite"); }
    // Into the stalactite's area and back out, then until it has shattered.
    void dropTheStalactite() {
        walkRight();
        ASSERT_TRUE(until([&] { return stalactite().pieceState() == "falling"; }, 2.0));
        walkLeft();
        ASSERT_TRUE(until([&] { return stalactite().pieceState() == "broken"; }, 2.0));
        stand();
    }
};

TEST(ForesightReturn, TrapsSetOffInTheFutureAreBackAndARealDropStays) {
    BrownChicken f;
    ASSERT_TRUE(f.player().isSlotActive(PlayerController::kFutureSlot));
    ASSERT_TRUE(f.until([&] { return f.foresight().isReady; }, 5.0));  // the stage's first cooldown
    f.press();
    ASSERT_TRUE(Game::isFutureVision());

    // In the future: the stalactite shatters and the bear trap catches the chicken.
    f.dropTheStalactite();
    EXPECT_FALSE(f.stalactite().isRealTrigger);
    f.walkLeft();
    ASSERT_TRUE(f.until([&] { return f.trap<BearTrap>("BearTrap").isTrigger; }, 3.0));
    f.stand();
    // The death in the future ends it: the chicken wakes at its body, the traps as they were.
    ASSERT_TRUE(f.until([&] { return !Game::isFutureVision(); }, 4.0));
    f.steps(2);
    EXPECT_EQ(f.stalactite().pieceState(), "hanging");
    EXPECT_FALSE(f.trap<BearTrap>("BearTrap").isTrigger);
    EXPECT_EQ(f.player().playerState, PlayerState::NORMAL);

    // In the present, the foresight ready: this drop is real.
    f.dropTheStalactite();
    EXPECT_TRUE(f.stalactite().isRealTrigger);

    // The next future and its return leave it broken.
    ASSERT_TRUE(f.until([&] { return f.foresight().isReady; }, 40.0));
    f.press();
    ASSERT_TRUE(Game::isFutureVision());
    f.seconds(0.5);
    f.press();
    ASSERT_FALSE(Game::isFutureVision());
    f.steps(2);
    EXPECT_EQ(f.stalactite().pieceState(), "broken");
}

}  // namespace
}  // namespace hl::test
