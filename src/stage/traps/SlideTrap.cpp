/*
 * Turns contact with the surface into calls on the player, MoveSlide when it begins and
 * MoveSlideStop when it ends. Both handlers act only if trapPlayer::livingToucher returns a
 * player.
 */
#include "stage/traps/SlideTrap.h"

#include "flow/Game.h"
#include "flow/GameTags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "player/PlayerController.h"
#include "stage/traps/TrapPlayer.h"

namespace hl {

void SlideTrap::describe(TypeBuilder<SlideTrap>&) {}

void SlideTrap::onContactEnter(const ContactReport& report) {
    if (PlayerController* p = trapPlayer::livingToucher(report)) p->MoveSlide();
}

void SlideTrap::onContactExit(const ContactReport& report) {
    if (PlayerController* p = trapPlayer::livingToucher(report)) p->MoveSlideStop();
}

}  // namespace hl
