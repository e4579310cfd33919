/*
 * Runs a hidden block that may reveal itself when the player touches it or rises into it. Start
 * records how the picture and collider were made and hides the picture; a contact or trigger event
 * then leads to the shared reveal, which makes the picture opaque again, plays the pop and sound,
 * and decides whether the reveal is permanent. Reset undoes a reveal that is not permanent from
 * the values saved at start, so start must have run before either.
 */
#include "stage/platforms/InvisibleBlockTrap.h"

#include "flow/Game.h"
#include "flow/GameTags.h"
#include "flow/SoundDatas.h"
#include "platform/anim/Animator.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "stage/platforms/InvisibleBlockTypeField.h"

namespace hl {

void InvisibleBlockTrap::describe(TypeBuilder<InvisibleBlockTrap>& t) {
    t.field("type", &InvisibleBlockTrap::type)
        .runtimeField("pc", &InvisibleBlockTrap::pc)
        .runtimeField("sr", &InvisibleBlockTrap::sr)
        .runtimeField("bc", &InvisibleBlockTrap::bc)
        .runtimeField("animator", &InvisibleBlockTrap::animator)
        .runtimeField("offset", &InvisibleBlockTrap::offset)
        .runtimeField("bcSize", &InvisibleBlockTrap::bcSize)
        .runtimeField("alpha", &InvisibleBlockTrap::alpha)
        .runtimeField("isTrigger", &InvisibleBlockTrap::isTrigger)
        .runtimeField("isRealTrigger", &InvisibleBlockTrap::isRealTrigger);
}

void InvisibleBlockTrap::start() {
    pc.reset(Game::player());
    sr.reset(gameObject().getComponentInChildren<SpriteRenderer>(true));
    bc.reset(gameObject().getComponent<BoxCollider2D>());
    if (SpriteRenderer* s = sr.get()) {
        animator.reset(s->gameObject().getComponent<Animator>());
        // Saved before the alpha is cleared: a picture made at 0.8 comes back at 0.8, not at full
        // opacity.
        alpha = s->color.a;
        s->color.a = 0.0f;  // hidden; the colour is kept for the reveal
    }
    // Must be read before setPassable, which changes the layer and later returns to this one.
    solidLayer_ = gameObject().layer();
    if (!bc) {
        Log::warning("InvisibleBlockTrap '{}': no BoxCollider2D; the block cannot be touched", gameObject().name());
        return;
    }
    // Only this kind changes its collider, so only it needs the made size and offset kept for
    // Reset. The other two stay as they were built.
    if (type == InvisibleBlockType::TRIGGERIFUP) {
        bcSize = bc->size;
        offset = bc->offset;
        setPassable(true);
    }
}

// Independent of whether the block is shown: an INVISIBLE block is solid while its picture stays
// hidden.
bool InvisibleBlockTrap::isSolid() const {
    const BoxCollider2D* c = bc.get();
    return c && c->isActiveAndEnabled() && !c->isTrigger;
}

// Switches the collider flag and the object's layer together, so that ground probes and physics
// agree. If the passable layer is not defined, its index is negative and the object stays on its
// own layer.
void InvisibleBlockTrap::setPassable(bool passable) {
    if (BoxCollider2D* c = bc.get()) c->isTrigger = passable;
    const int passableLayer = engine().layers().index(kPassableLayer);
    gameObject().setLayer(passable && passableLayer >= 0 ? passableLayer : solidLayer_);
}

// Once the block is shown, isTrigger stops further touches from replaying the pop and sound.
void InvisibleBlockTrap::onContactEnter(const ContactReport& report) {
    if (report.otherTag() != tag::Player || type == InvisibleBlockType::INVISIBLE || isTrigger) return;
    show();
}

void InvisibleBlockTrap::onTriggerEnter(const ContactReport& report) {
    if (type != InvisibleBlockType::TRIGGERIFUP || isTrigger || report.otherTag() != tag::Player) return;
    // Only a chicken on its way up hits the block; one falling or walking in passes through.
    const auto* collider = dynamic_cast<const Collider2D*>(report.otherCollider);
    // The rising test needs a body: the one attached to the touching collider, or else the stage
    // chicken's own. With neither, or with a vertical speed of exactly 0, the block stays
    // passable.
    const Rigidbody2D* body = collider ? collider->attachedRigidbody() : nullptr;
    if (!body && pc) body = pc->rb.get();
    if (!body || body->velocity().y <= 0.0f) return;
    // The collider takes its final shape before it turns solid, so it does not become solid at the
    // old size.
    if (BoxCollider2D* c = bc.get()) {
        c->size = kSolidSize;
        c->offset = {0.0f, 0.0f};
    }
    setPassable(false);
    show();
}

void InvisibleBlockTrap::show() {
    isTrigger = true;
    if (SpriteRenderer* s = sr.get()) s->color.a = alpha;
    if (Animator* a = animator.get(); a && a->hasState(kPopState)) a->play(kPopState);
    Game::playSound(Game::sounds().Audio_AppearBlock, kAppearVolume);
    // Set once and not cleared by Reset, which from then on returns at once.
    if (isRealTriggerNow()) isRealTrigger = true;
}

// Does nothing after a permanent reveal. Otherwise it hides the picture and, for TRIGGERIFUP,
// restores the made collider and lets the player through again, ready for another reveal.
void InvisibleBlockTrap::Reset() {
    if (isRealTrigger) return;
    isTrigger = false;
    if (SpriteRenderer* s = sr.get()) s->color.a = 0.0f;
    if (Animator* a = animator.get(); a && a->hasState(kHiddenState)) a->play(kHiddenState);
    if (type == InvisibleBlockType::TRIGGERIFUP) {
        if (BoxCollider2D* c = bc.get()) {
            c->size = bcSize;
            c->offset = offset;
        }
        setPassable(true);
    }
}

}  // namespace hl
