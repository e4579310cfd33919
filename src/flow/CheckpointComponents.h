#pragma once
// The stage markers in the component table: start position, save points,
// the goal and the camera zoom-out areas.
namespace hl {

class ComponentRegistry;

// The goal reads the party list in its start, so it is ordered after the
// game manager, which reads the list in its own.
void registerCheckpointComponents(ComponentRegistry& registry);

}  // namespace hl
