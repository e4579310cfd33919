#include "stage/platforms/DisappearGround.h"

#include "flow/Game.h"
#include "flow/GameTags.h"
#include "platform/anim/Animator.h"
#include "platform/body/Collider2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace hl {

void DisappearGround::describe(TypeBuilder<DisappearGround>& t) {
    t.field("disappearTime", &DisappearGround::disappearTime)
        .field("Audio_Crumble", &DisappearGround::Audio_Crumble)
        .runtimeField("spriteRenderer", &DisappearGround::spriteRenderer)
        .runtimeField("collider2D", &DisappearGround::collider2D)
        .runtimeField("animator", &DisappearGround::animator)
        .runtimeField("isFutureDead", &DisappearGround::isFutureDead)
        .runtimeField("isFading", &DisappearGround::isFading)
        .runtimeField("isGone", &DisappearGround::isGone);
    t.operation("Disappear", &DisappearGround::Disappear);
}

void DisappearGround::awake() {
    spriteRenderer.reset(gameObject().getComponentInChildren<SpriteRenderer>(true));
    collider2D.reset(gameObject().getComponent<Collider2D>());
    if (SpriteRenderer* s = spriteRenderer.get()) {
        animator.reset(s->gameObject().getComponent<Animator>());
        solidColor_ = s->color;
    }
}

void DisappearGround::onContactEnter(const ContactReport& report) {
    if (report.otherTag() != tag::Player || !report.otherObject) return;
    const auto* chicken = report.otherObject->getComponent<PlayerController>();
    if (chicken && chicken->playerState != PlayerState::NORMAL) return;
    if (isInFuture()) isFutureDead = true;
    Disappear();
}

void DisappearGround::Disappear() {
    // A second touch while the ground fades lets the first fade finish: a
    // second fade beside it would leave the ground half drawn when the
    // first one takes the collider away.
    if (isFading || isGone) return;
    isFading = true;
    Game::playSound(Audio_Crumble, kCrumbleVolume);
    if (Animator* a = animator.get(); a && a->hasState(kCrumbleState)) {
        // The cracks take as long as the fade.
        a->speed = disappearTime > 0.0f ? 1.0f / disappearTime : 1.0f;
        a->play(kCrumbleState);
    }
    Ref<DisappearGround> self(this);
    auto gone = [self] {
        if (!self) return;
        DisappearGround& g = *self;
        g.isFading = false;
        g.isGone = true;
        if (Collider2D* c = g.collider2D.get()) c->setEnabled(false);
    };
    SpriteRenderer* s = spriteRenderer.get();
    if (!s) {
        gone();
        return;
    }
    fade_ = tweens::fieldTo(s, &SpriteRenderer::color, Color::clear(), disappearTime).onComplete(gone);
}

void DisappearGround::Reset() {
    if (!isFutureDead) return;
    // A fade still under way when the future ends would take the ground away
    // after it came back.
    fade_.kill();
    isFading = false;
    isGone = false;
    if (SpriteRenderer* s = spriteRenderer.get()) s->color = solidColor_;
    if (Collider2D* c = collider2D.get()) c->setEnabled(true);
    if (Animator* a = animator.get(); a && a->hasState(kSolidState)) {
        a->speed = 1.0f;
        a->play(kSolidState);
    }
}

}  // namespace hl
