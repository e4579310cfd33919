/*
 * Fills the caller's registry by passing it through nine registration functions, one for each
 * engine area. It keeps no state, so an engine with a registry of its own needs its own call.
 */
#include "EngineComponents.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/body/RegisterBodyComponents.h"
#include "platform/camera/CameraComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fx/FxComponents.h"
#include "platform/level/LevelComponents.h"
#include "platform/navigation/RegisterNavigationComponents.h"
#include "platform/sound/SoundComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/view/ViewComponents.h"

namespace hl {

void registerEngineComponents(ComponentRegistry& registry) {
    registerBodyComponents(registry);
    // A static call: the types can be registered before any AnimationSystem exists.
    AnimationSystem::registerComponents(registry);
    registerUiComponents(registry);
    registerSoundComponents(registry);
    registerViewComponents(registry);
    registerCameraComponents(registry);
    registerFxComponents(registry);
    registerLevelComponents(registry);
    registerNavigationComponents(registry);
}

}  // namespace hl
