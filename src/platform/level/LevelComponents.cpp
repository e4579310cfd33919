/*
 * Registers the level component types under the names by which map layer properties can ask for
 * them; MapParallax also gets its own execution order, set on the entry that add returns.
 */
#include "platform/level/LevelComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/level/MapInstance.h"
#include "platform/level/MapParallax.h"
#include "platform/level/MapSize.h"
#include "platform/level/TileLayerRenderer.h"

namespace hl {

void registerLevelComponents(ComponentRegistry& registry) {
    registry.add<MapInstance>("MapInstance");
    registry.add<TileLayerRenderer>("TileLayerRenderer");
    registry.add<MapSize>("MapSize");
    registry.add<MapParallax>("MapParallax").executionOrder = MapParallax::kExecutionOrder;
}

}  // namespace hl
