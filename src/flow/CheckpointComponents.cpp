/*
 * Adds the four stage marker components to the registry under their scene names.
 */
#include "flow/CheckpointComponents.h"

#include "flow/CameraZoomOut.h"
#include "flow/FinishFlag.h"
#include "flow/SavePointFlag.h"
#include "flow/StartPos.h"
#include "platform/core/ComponentRegistry.h"

namespace hl {

void registerCheckpointComponents(ComponentRegistry& registry) {
    registry.add<StartPos>("StartPos");
    registry.add<SavePointFlag>("SavePointFlag");
    // The order value makes the goal start after the game manager, as its start relies on the
    // party list.
    registry.add<FinishFlag>("FinishFlag").executionOrder = 100;
    registry.add<CameraZoomOut>("CameraZoomOut");
}

}  // namespace hl
