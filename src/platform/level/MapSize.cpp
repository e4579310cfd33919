/*
 * Registers the field list, so that prefab data can fill it.
 */
#include "platform/level/MapSize.h"

#include "platform/core/ComponentRegistry.h"

namespace hl {

void MapSize::describe(TypeBuilder<MapSize>& t) { t.field("fields", &MapSize::fields); }

}  // namespace hl
