/*
 * Registers the body component and the collider types, each under a fixed name. A new collider
 * type needs its own line here, with Collider2D as the second type argument.
 */
#include "platform/body/RegisterBodyComponents.h"

#include "platform/body/BoxCollider2D.h"
#include "platform/body/CircleCollider2D.h"
#include "platform/body/EdgeCollider2D.h"
#include "platform/body/PolygonCollider2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/body/TileGroundCollider.h"
#include "platform/core/ComponentRegistry.h"

namespace hl {

void registerBodyComponents(ComponentRegistry& registry) {
    // Data refers to these strings, so changing one breaks the data that uses it.
    registry.add<Rigidbody2D>("Rigidbody2D");
    registry.add<Collider2D>("Collider2D");
    registry.add<BoxCollider2D, Collider2D>("BoxCollider2D");
    registry.add<CircleCollider2D, Collider2D>("CircleCollider2D");
    registry.add<PolygonCollider2D, Collider2D>("PolygonCollider2D");
    registry.add<EdgeCollider2D, Collider2D>("EdgeCollider2D");
    registry.add<TileGroundCollider, Collider2D>("TileGroundCollider");
}

}  // namespace hl
