/*
 * Collects a scene's resettable objects, resets them later on request, and answers the traps'
 * foresight questions from Game.
 */
#include "stage/ResetAbleTrap.h"

#include "flow/Game.h"
#include "platform/core/Scene.h"

namespace hl {

std::vector<Ref<ResetAbleTrap>> ResetAbleTrap::GatherActive(const Scene& scene) {
    // Refs are kept because an object may be destroyed between gathering and resetting.
    std::vector<Ref<ResetAbleTrap>> out;
    for (ResetAbleTrap* trap : scene.findObjectsOfType<ResetAbleTrap>()) out.emplace_back(trap);
    return out;
}

void ResetAbleTrap::ResetAll(const std::vector<Ref<ResetAbleTrap>>& traps) {
    for (const Ref<ResetAbleTrap>& trap : traps)
        if (ResetAbleTrap* t = trap.get()) t->Reset();
}

bool ResetAbleTrap::isRealTriggerNow() { return Game::isForesightReady(); }

bool ResetAbleTrap::isInFuture() { return Game::isFutureVision(); }

}  // namespace hl
