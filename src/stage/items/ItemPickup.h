#pragma once
// Who may take an item: the living chicken, and not inside the brown
// chicken's future (a rehearsal leaves the item where it is).
#include "flow/Game.h"
#include "flow/GameTags.h"
#include "platform/core/ContactReport.h"
#include "player/PlayerController.h"

namespace hl::item_pickup {

// The chicken taking the item at this touch, or null when the touch does not count.
inline PlayerController* takerOf(const ContactReport& report) {
    if (report.otherTag() != tag::Player) return nullptr;
    PlayerController* p = Game::player();
    if (!p || p->playerState != PlayerState::NORMAL || p->isFutureVision()) return nullptr;
    return p;
}

}  // namespace hl::item_pickup
