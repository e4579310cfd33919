/*
 * Drives the interaction button with scripted objects whose availability, reach and answer the
 * tests set directly. A step lets the manager choose what to offer, and a key press then runs the
 * offered object, so a test must step once after changing an object and before pressing. Success
 * and refusal both use the object up, and the next step moves the offer on to the next one in the
 * list.
 */
#include <gtest/gtest.h>

#include "OverlayFixture.h"
#include "flow/InteractionManager.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"

namespace hl {
namespace {

// Loads the stage and looks up the objects the tests share. The pointers are borrowed from the
// scene inside f and are valid only while it lives.
struct InteractionStage {
    test::OverlayFixture f;
    InteractionManager* im = nullptr;
    test::ScriptedInteraction* near = nullptr;    // first in the list
    test::ScriptedInteraction* nearer = nullptr;  // second, closer to the chicken
    InteractionStage() {
        f.loadStage();
        im = f.component<InteractionManager>("InteractionManager");
        near = f.component<test::ScriptedInteraction>("Near");
        nearer = f.component<test::ScriptedInteraction>("Nearer");
        // Keep the chicken where it stands whatever the test presses.
        GameManager::Instance->player->gameObject().setPosition({0.0f, 0.02f});
    }
    // Holds the key for exactly one step. The release is only set here and takes effect in
    // whatever step the test runs next.
    void pressInteraction() {
        f.input->setKey(Key::L, true);
        f.steps(1);
        f.input->setKey(Key::L, false);
    }
    Image* buttonImage() { return im->interactionBtn->getComponent<Image>(); }
};

TEST(Interaction, NothingOfferedKeepsTheAbilityButton) {
    InteractionStage s;
    ASSERT_NE(s.im, nullptr);
    EXPECT_TRUE(s.near->isAlreadyChange) << "objects start unavailable";
    s.f.steps(1);
    EXPECT_EQ(s.im->offered(), nullptr);
    EXPECT_TRUE(s.im->abilityBtn->activeSelf());
    EXPECT_FALSE(s.im->interactionBtn->activeSelf());

    // Availability alone is not enough: the object is now free to use but still too far away, so
    // the ability button stays.
    s.near->isAlreadyChange = false;
    s.near->interactionDistance = 0.3f;  // 0.5 away: out of reach
    s.f.steps(1);
    EXPECT_EQ(s.im->offered(), nullptr);
    EXPECT_FALSE(s.im->interactionBtn->activeSelf());
}

TEST(Interaction, OnlyTheFirstObjectInReachIsOfferedAndRun) {
    InteractionStage s;
    s.near->isAlreadyChange = false;
    s.nearer->isAlreadyChange = false;
    // Any value other than 1 would do: it makes the return to 1.0 after the interaction visible.
    GameManager::Instance->player->speed = 1.6f;
    s.f.steps(1);
    EXPECT_EQ(s.im->offered(), s.near) << "list order wins over distance";
    EXPECT_FALSE(s.im->abilityBtn->activeSelf());
    EXPECT_TRUE(s.im->interactionBtn->activeSelf());

    s.pressInteraction();
    EXPECT_EQ(s.near->calls, 1);
    EXPECT_EQ(s.nearer->calls, 0);
    EXPECT_TRUE(s.near->isAlreadyChange);
    EXPECT_EQ(GameManager::Instance->player->speed, 1.0f);
    s.f.steps(1);
    // The first object is now used up, so the offer passes to the second without any change to it.
    EXPECT_EQ(s.im->offered(), s.nearer);
}

TEST(Interaction, ARefusalPlaysTheDeniedSoundAndFlashesTheButtonRed) {
    InteractionStage s;
    s.near->isAlreadyChange = false;
    s.near->accept = false;
    s.nearer->isAlreadyChange = false;  // keeps the button up so the flash shows
    s.f.steps(1);
    s.pressInteraction();
    EXPECT_EQ(s.near->calls, 1);
    AudioSource* source = s.im->audioSource.get();
    ASSERT_NE(source, nullptr);
    // The refusal is seen through the source's settings: the clip, half volume and no looping.
    EXPECT_EQ(source->clip, "denied_ability");
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FALSE(source->loop);
    Color c = s.buttonImage()->color;
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_LT(c.g, 0.1f) << "red at once";

    s.f.steps(20);  // 0.4 s of the 1 s flash
    c = s.buttonImage()->color;
    // The green channel climbs from 0 back to 1 during the flash. At 0.4 s an even fade would be
    // near 0.4, and the wide bounds leave room for the exact step on which it began.
    EXPECT_GT(c.g, 0.2f);
    EXPECT_LT(c.g, 0.7f);
    // Brings the total to 60 steps, or 1.2 s, which is past the end of the flash.
    s.f.steps(40);
    EXPECT_EQ(s.buttonImage()->color.g, 1.0f) << "back to white";
    EXPECT_TRUE(s.near->isAlreadyChange) << "a refused object stays unavailable";
    EXPECT_EQ(s.im->offered(), s.nearer);
}

TEST(Interaction, ADeniedSoundIsDroppedWhileTheSourceIsSilenced) {
    InteractionStage s;
    s.near->isAlreadyChange = false;
    s.near->accept = false;
    s.im->audioSource->setVolume(0.0f);  // the pause menu silences effects this way
    s.f.steps(1);
    s.pressInteraction();
    // The interaction still ran and was refused; only its sound is left out. The unchanged clip
    // shows that, since playing it would have set the name.
    EXPECT_EQ(s.near->calls, 1);
    EXPECT_NE(s.im->audioSource->clip, "denied_ability");
}

}  // namespace
}  // namespace hl
