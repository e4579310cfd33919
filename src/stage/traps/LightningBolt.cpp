/*
 * Shows and hides the bolt child through two operations registered by name, and hides it in awake
 * so that it waits for the first BoltStrike.
 */
#include "stage/traps/LightningBolt.h"

#include "platform/core/ComponentRegistry.h"

namespace hl {

void LightningBolt::describe(TypeBuilder<LightningBolt>& t) {
    t.field("bolt", &LightningBolt::bolt).runtimeField("strikes", &LightningBolt::strikes);
    t.operation("BoltStrike", &LightningBolt::BoltStrike).operation("BoltEnd", &LightningBolt::BoltEnd);
}

void LightningBolt::awake() {
    if (GameObject* b = bolt.get()) b->setActive(false);
}

void LightningBolt::BoltStrike() {
    GameObject* b = bolt.get();
    if (!b) return;
    // Counted only when there is a bolt to show.
    ++strikes;
    b->setActive(true);
}

void LightningBolt::BoltEnd() {
    if (GameObject* b = bolt.get()) b->setActive(false);
}

}  // namespace hl
