/*
 * Takes the rock from its drop to its return. EagleEnemy::Attack unhooks it and switches its body
 * on, and isFalling reads that body as the sign of a drop. Ground and time bomb go through
 * shatter, a pit straight to OnReset, and both ways end with the rock hung up again and the eagle
 * told.
 */
#include "enemies/EaglesRock.h"

#include "enemies/EagleEnemy.h"
#include "flow/Effect_StoneFrag.h"
#include "flow/Game.h"
#include "flow/GameTags.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"

namespace hl {

void EaglesRock::describe(TypeBuilder<EaglesRock>& t) {
    t.runtimeField("chatchingPos", &EaglesRock::chatchingPos)
        .field("parentTrm", &EaglesRock::parentTrm)
        .field("rigid", &EaglesRock::rigid)
        .field("eagleEnemy", &EaglesRock::eagleEnemy);
    t.operation("OnReset", &EaglesRock::OnReset);
}

void EaglesRock::awake() {
    if (!rigid) rigid = gameObject().getComponent<Rigidbody2D>();
}

void EaglesRock::start() { chatchingPos = kCatchingPos; }

bool EaglesRock::isFalling() const {
    const Rigidbody2D* body = rigid.get();
    return gameObject().activeInHierarchy() && body && body->simulated;
}

void EaglesRock::onContactEnter(const ContactReport& report) {
    // Once back under the eagle a contact of the same step is nothing to it.
    if (isFalling() && report.otherObject && report.otherTag() == tag::Ground) shatter();
}

void EaglesRock::onTriggerEnter(const ContactReport& report) {
    // Down a pit: gone without a sound.
    if (isFalling() && report.otherObject && report.otherTag() == tag::Fallingable) OnReset();
}

bool EaglesRock::OnTimeBomb() {
    if (isFalling()) shatter();
    // The answer is true even when the rock was not falling and nothing broke.
    return true;
}

void EaglesRock::shatter() {
    Game::effect<Effect_StoneFrag>(gameObject().position());
    OnReset();
}

void EaglesRock::OnReset() {
    GameObject& self = gameObject();
    if (Rigidbody2D* body = rigid.get()) {
        // Speed and spin are cleared so that the next drop starts from rest.
        body->setVelocity({0.0f, 0.0f});
        body->setAngularVelocity(0.0f);
        body->setSimulated(false);
    }
    if (GameObject* eagle = parentTrm.get()) self.setParent(eagle, /*keepWorld=*/false);
    // Set after the parent, because the offset of one unit down is measured from the eagle.
    self.setLocalPosition(chatchingPos);
    self.setLocalRotation(0.0f);
    self.setActive(false);
    if (EagleEnemy* eagle = eagleEnemy.get()) eagle->RockisReset();
}

}  // namespace hl
