/*
 * Turns the first touch of the ground into a delayed crumble, and a fall into a pit into an
 * immediate disappearance.
 */
#include "bosses/BossEagleRock.h"

#include "flow/Effect_StoneFrag.h"
#include "flow/Game.h"
#include "flow/GameTags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"

namespace hl {

void BossEagleRock::describe(TypeBuilder<BossEagleRock>& t) { t.runtimeField("landed", &BossEagleRock::landed); }

// The eagle reuses one rock by activating it again, so each throw must start as not landed.
void BossEagleRock::onEnable() { landed = false; }

void BossEagleRock::onContactEnter(const ContactReport& report) {
    // Without the landed check, a bounce would start a second crumble.
    if (landed || !report.otherObject || report.otherTag() != tag::Ground) return;
    landed = true;
    startSequence(crumble());
}

void BossEagleRock::onTriggerEnter(const ContactReport& report) {
    // Down a pit: gone at once, without chips.
    if (report.otherObject && report.otherTag() == tag::Fallingable) gameObject().setActive(false);
}

Task BossEagleRock::crumble() {
    co_await WaitSeconds{kLieSeconds};
    Game::effect<Effect_StoneFrag>(gameObject().position());
    gameObject().setActive(false);
}

}  // namespace hl
