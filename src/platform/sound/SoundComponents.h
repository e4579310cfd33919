#pragma once
// Registers the sound components under their data names ("AudioSource").
namespace hl {

class ComponentRegistry;

void registerSoundComponents(ComponentRegistry& registry);

}  // namespace hl
