/*
 * Adds a rock-breaking sound to the base effect, started anew each time the effect is enabled.
 */
#include "flow/Effect_StoneFrag.h"

#include "flow/ObjectManager.h"

namespace hl {

void Effect_StoneFrag::onEnable() {
    // The base call restarts the bursts and the lifetime; without it the effect would not
    // deactivate itself.
    Effect::onEnable();
    startSequence(BreakSound());
}

Task Effect_StoneFrag::BreakSound() {
    co_await NextFrame{};
    if (ObjectManager* om = ObjectManager::Instance) ObjectManager::PlaySound(om->soundData.Audio_Rock_Breaking, 1.0f, true);
}

}  // namespace hl
