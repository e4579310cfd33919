/*
 * Plays the blast's picture as a chain of scale tweens, started by switching the object on: swell,
 * stretch, flatten, finish, each step begun by the onComplete of the one before. The object and
 * its distortion ring leave their parent for the show, and two spawned copies follow along in
 * update(). finish() puts both back under originTransform and switches the object off; onDisable
 * then resets the scales and positions, also when a blast is cut short halfway.
 */
#include "abilities/TimeBoomEffect.h"

#include "flow/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {

void TimeBoomEffect::describe(TypeBuilder<TimeBoomEffect>& t) {
    t.field("distortion", &TimeBoomEffect::distortion)
        .field("originTransform", &TimeBoomEffect::originTransform)
        .field("boomObj", &TimeBoomEffect::boomObj)
        .field("boomObj2", &TimeBoomEffect::boomObj2)
        .runtimeField("boom", &TimeBoomEffect::boom)
        .runtimeField("boom2", &TimeBoomEffect::boom2)
        .field("flash", &TimeBoomEffect::flash);
}

GameObject* TimeBoomEffect::copyAt(GameObject* templ, Vec2 at) {
    if (!templ) return nullptr;
    GameObject* copy = engine().instantiate(*templ, at, Game::spawnContainer());
    if (copy) {
        copy->setLocalRotation(0.0f);
        copy->setActive(true);
    }
    return copy;
}

void TimeBoomEffect::onEnable() {
    GameObject& self = gameObject();
    Vec2 at = self.position();
    boom = copyAt(boomObj.get(), at);
    boom2 = copyAt(boomObj2.get(), at);
    if (SpriteRenderer* glow = flash.get()) glow->materialColor = kFlashColor;
    // The blast stays where it went off, whatever the chicken does next.
    self.setParent(nullptr, true);
    if (GameObject* ring = distortion.get()) {
        // The ring is detached so that the scaling of this object doesn't multiply its own. Its
        // world position isn't kept by this call, so it is set right after.
        ring->setParent(nullptr, false);
        ring->setPosition(at);
    }

    // The callbacks hold a Ref, so a step that completes after this component is gone does
    // nothing.
    Ref<TimeBoomEffect> me(this);
    tweens::scaleTo(&self, kSwellScale, kSwellSeconds).onComplete([me] {
        if (me) me->stretch();
    });
    // The ring's tween has no callback; the object's own scale tweens alone time the chain.
    if (GameObject* ring = distortion.get()) tweens::scaleTo(ring, kRingScale, kRingSeconds).setEase(Ease::InExpo);
}

// The swell becomes a tall, thin column going violet.
void TimeBoomEffect::stretch() {
    Ref<TimeBoomEffect> me(this);
    if (SpriteRenderer* glow = flash.get())
        tweens::fieldTo(glow, &SpriteRenderer::materialColor, kColumnColor, kColumnColorSeconds);
    tweens::scaleTo(&gameObject(), Vec2{kColumnWidth, kColumnHeight}, kColumnSeconds).onComplete([me] {
        if (me) me->flatten();
    });
}

// Column and ring both fall flat into a wide line and vanish.
void TimeBoomEffect::flatten() {
    Ref<TimeBoomEffect> me(this);
    if (GameObject* ring = distortion.get()) tweens::scaleTo(ring, Vec2{kLineWidth, 0.0f}, kLineSeconds);
    tweens::scaleTo(&gameObject(), Vec2{kLineWidth, 0.0f}, kLineSeconds).onComplete([me] {
        if (me) me->finish();
    });
}

void TimeBoomEffect::finish() {
    GameObject& self = gameObject();
    // Reparenting comes before the switch-off because onDisable zeroes local positions, which
    // should then be relative to the home object.
    if (GameObject* home = originTransform.get()) {
        self.setParent(home, false);
        if (GameObject* ring = distortion.get()) ring->setParent(home, false);
    }
    if (boom) engine().destroy(boom.get());
    if (boom2) engine().destroy(boom2.get());
    // Cleared so that onDisable, run by the switch-off below, doesn't destroy the copies a second
    // time.
    boom = nullptr;
    boom2 = nullptr;
    self.setActive(false);
}

void TimeBoomEffect::update() {
    Vec2 at = gameObject().position();
    // The copies live under the spawn container, not under this object, so they have to be moved
    // by hand.
    if (boom) boom->setPosition(at);
    if (boom2) boom2->setPosition(at);
    if (distortion) distortion->setPosition(at);
}

void TimeBoomEffect::onDisable() {
    GameObject& self = gameObject();
    // A tween left running would start the next step through its onComplete and disturb a new
    // blast.
    tweens::killAll(&self);
    // Zero scale is what the next swell grows from.
    self.setLocalScale({0.0f, 0.0f});
    self.setLocalPosition({0.0f, 0.0f});
    if (GameObject* ring = distortion.get()) {
        tweens::killAll(ring);
        ring->setLocalScale({0.0f, 0.0f});
        ring->setLocalPosition({0.0f, 0.0f});
    }
    // Cut short (a new blast starts over): its visuals go with it.
    if (boom) engine().destroy(boom.get());
    if (boom2) engine().destroy(boom2.get());
    boom = nullptr;
    boom2 = nullptr;
}

}  // namespace hl
