/*
 * The first contact with the player raises isTrigger, which makes later contacts return at once.
 * The trap then changes its picture, plays the snap and hands its position, with the body stored
 * by start, to trapPlayer::catchAt. Reset lowers the flag and puts the open picture back, so the
 * same trap can catch again.
 */
#include "stage/traps/BearTrap.h"

#include "flow/Game.h"
#include "flow/GameManager.h"
#include "flow/GameTags.h"
#include "flow/ObjectManager.h"
#include "flow/SoundDatas.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "stage/traps/TrapPlayer.h"

namespace hl {

void BearTrap::describe(TypeBuilder<BearTrap>& t) {
    t.runtimeField("playerRb", &BearTrap::playerRb)
        .runtimeField("isTrigger", &BearTrap::isTrigger)
        .runtimeField("spriteRenderer", &BearTrap::spriteRenderer);
}

void BearTrap::awake() { spriteRenderer.reset(gameObject().getComponentInChildren<SpriteRenderer>(true)); }

void BearTrap::start() {
    if (GameManager::Instance) playerRb.reset(trapPlayer::body());
}

void BearTrap::onTriggerEnter(const ContactReport& report) {
    if (report.otherTag() != tag::Player || isTrigger) return;
    isTrigger = true;
    SpriteRenderer* sr = spriteRenderer.get();
    // Sound and catch don't depend on the picture: without an ObjectManager only the sprite stays
    // unchanged.
    if (ObjectManager* om = ObjectManager::Instance; sr && om) sr->setSprite(om->Spr_bearTrapTriggered);
    Game::playSound(Game::sounds().Audio_bearTrap, kSnapVolume);
    if (sr) sr->sortingOrder = kShutSortingOrder;
    trapPlayer::catchAt(gameObject().position(), playerRb.get());
}

void BearTrap::Reset() {
    // Cleared ahead of the renderer check, so a trap without a picture is armed again too.
    isTrigger = false;
    SpriteRenderer* sr = spriteRenderer.get();
    if (!sr) return;
    sr->sortingOrder = kOpenSortingOrder;
    if (ObjectManager* om = ObjectManager::Instance) sr->setSprite(om->Spr_bearTrapDefault);
}

}  // namespace hl
