#pragma once
namespace hl {
class ComponentRegistry;
// MapInstance, TileLayerRenderer, MapSize and MapParallax.
void registerLevelComponents(ComponentRegistry& registry);
}  // namespace hl
