/*
 * Switches its object off as it awakes outside a development start and, if a scene is named, goes
 * there instead.
 */
#include "debug/DevelopmentOnly.h"

#include "flow/PoolManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace hl {

bool DevelopmentOnly::developmentStart = false;

void DevelopmentOnly::describe(TypeBuilder<DevelopmentOnly>& t) {
    t.field("otherwiseScene", &DevelopmentOnly::otherwiseScene);
}

void DevelopmentOnly::awake() {
    // The flag is read just once, here, so it must be set before the scene's objects awake.
    if (developmentStart) return;
    gameObject().setActive(false);
    // With no scene named, the object just stays hidden and the current scene goes on.
    if (otherwiseScene.empty()) return;
    Log::warning("the debug panels open only in a development start (--dev); going to '{}'", otherwiseScene);
    PoolManager::ResetPool();
    engine().scenes().loadScene(otherwiseScene);
}

}  // namespace hl
