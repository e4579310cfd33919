#pragma once
// Every component type of the engine layer (bodies, animation, UI, sound,
// sprites, camera rig, effects, maps, path grids), registered by name so scene
// and prefab data can use them. The program calls it once; test fixtures that
// build an engine of their own call it too, then add the game's types they need.
namespace hl {
class ComponentRegistry;
void registerEngineComponents(ComponentRegistry& registry);
}  // namespace hl
