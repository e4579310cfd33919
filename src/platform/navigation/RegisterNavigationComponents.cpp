/*
 * Ties PathGridArea to its data name, so a registry can look it up.
 */
#include "platform/navigation/RegisterNavigationComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/navigation/PathGridArea.h"

namespace hl {

void registerNavigationComponents(ComponentRegistry& registry) { registry.add<PathGridArea>("PathGridArea"); }

}  // namespace hl
