/*
 * Looks the player up through Game on each call and keeps no pointer in between, so a result holds
 * just for the stage chicken of that moment.
 */
#include "stage/traps/TrapPlayer.h"

#include "flow/Game.h"
#include "flow/GameTags.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ContactReport.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"

namespace hl::trapPlayer {

Rigidbody2D* body() {
    PlayerController* p = Game::player();
    if (!p) return nullptr;
    return p->rb ? p->rb.get() : p->gameObject().getComponent<Rigidbody2D>();
}

void catchAt(Vec2 at, Rigidbody2D* chickenBody) {
    if (PlayerController* p = Game::player()) p->GameOver();
    // The hit above lands even without a body; just the hold at the trap is skipped.
    if (!chickenBody) return;
    chickenBody->gameObject().setPosition(at);
    chickenBody->setVelocity({0.0f, 0.0f});
}

PlayerController* livingToucher(const ContactReport& report) {
    if (report.otherTag() != tag::Player) return nullptr;
    PlayerController* p = Game::player();
    return p && p->playerState == PlayerState::NORMAL ? p : nullptr;
}

}  // namespace hl::trapPlayer
