/*
 * Adds AudioSource to the registry passed in, so it can be found by name.
 */
#include "platform/sound/SoundComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/sound/AudioSource.h"

namespace hl {

void registerSoundComponents(ComponentRegistry& registry) { registry.add<AudioSource>("AudioSource"); }

}  // namespace hl
