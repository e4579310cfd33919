/*
 * Registers the particle, line and trail components, each under a text name equal to its class
 * name.
 */
#include "platform/fx/FxComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TrailRenderer.h"

namespace hl {

void registerFxComponents(ComponentRegistry& registry) {
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<TrailRenderer>("TrailRenderer");
}

}  // namespace hl
