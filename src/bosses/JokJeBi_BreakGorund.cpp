/*
 * Breaks a ground piece when something tagged Boss enters its trigger; other contacts are ignored.
 */
#include "bosses/JokJeBi_BreakGorund.h"

#include "flow/Effect_StoneFrag.h"
#include "flow/Game.h"
#include "flow/GameTags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/GameObject.h"

namespace hl {

void JokJeBi_BreakGorund::describe(TypeBuilder<JokJeBi_BreakGorund>&) {}

void JokJeBi_BreakGorund::onTriggerEnter(const ContactReport& report) {
    if (report.otherTag() != tag::Boss) return;
    Game::effect<Effect_StoneFrag>(gameObject().position());
    // The chips were placed from its position above; the piece is switched off, not destroyed.
    gameObject().setActive(false);
}

}  // namespace hl
