/*
 * Carries the chicken to the partner portal at the end of a countdown that runs on the player:
 * entering starts it, walking out stops it. Two flags keep one journey from setting off the next.
 * isSending marks the exit that the journey itself causes, and the player's isTeleportAble, shared
 * by all portals, blocks new countdowns until the chicken walks out of a portal.
 */
#include "stage/items/PortalObj.h"

#include "flow/Effect_PortalDirt.h"
#include "flow/Effect_PortalMoving.h"
#include "flow/Game.h"
#include "flow/GameTags.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerController.h"

namespace hl {

void PortalObj::describe(TypeBuilder<PortalObj>& t) {
    t.field("targetPotal", &PortalObj::targetPotal)
        .runtimeField("isCounting", &PortalObj::isCounting)
        .runtimeField("isSending", &PortalObj::isSending);
    t.operation("Teleport", &PortalObj::Teleport);
}

void PortalObj::awake() {
    box_ = gameObject().getComponent<BoxCollider2D>();
    if (!targetPotal) Log::warning("PortalObj '{}': targetPotal: no partner portal; it leads nowhere", gameObject().name());
}

void PortalObj::onTriggerEnter(const ContactReport& report) {
    if (report.otherTag() != tag::Player) return;
    // A flag left over from an earlier journey would make the next walk out look like a departure,
    // and the countdown would run on.
    isSending = false;
    PlayerController* p = Game::player();
    if (!p || !p->isTeleportAble || !targetPotal) return;
    isCounting = true;
    // The portal may be gone when the countdown ends, so the callback holds a Ref and checks it.
    Ref<PortalObj> self(this);
    p->ActCooltime(kStandSeconds, [self] {
        if (PortalObj* portal = self.get()) portal->Teleport();
    });
}

void PortalObj::onTriggerExit(const ContactReport& report) {
    if (report.otherTag() != tag::Player) return;
    PlayerController* p = Game::player();
    if (!p) return;
    if (isSending) {
        // The chicken left because it was carried away: it arrives inside the
        // partner and must step out of that one before travelling again.
        isSending = false;
        return;
    }
    isCounting = false;
    p->isTeleportAble = true;
    p->PlayerActCoolTimeStop();
}

void PortalObj::Teleport() {
    PlayerController* p = Game::player();
    PortalObj* partner = targetPotal.get();
    // Cleared before the checks, so a countdown that ends without a player or partner does not
    // leave the portal counting.
    isCounting = false;
    if (!p || !partner) return;
    if (box_) box_->setEnabled(false);
    const Vec2 from = gameObject().position();
    const Vec2 to = partner->gameObject().position();
    p->gameObject().setPosition(to);
    Game::effect<Effect_PortalDirt>(from);
    Game::effect<Effect_PortalDirt>(to);
    Game::effect<Effect_PortalMoving>(to);
    // While this is false, the partner's onTriggerEnter returns before it starts a countdown, so
    // the chicken is not sent straight back.
    p->isTeleportAble = false;
    isSending = true;
    if (box_) box_->setEnabled(true);
}

}  // namespace hl
