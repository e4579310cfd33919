#pragma once
namespace hl {
class ComponentRegistry;
// MapInstance, TileLayerRenderer and MapSize.
void registerLevelComponents(ComponentRegistry& registry);
}  // namespace hl
