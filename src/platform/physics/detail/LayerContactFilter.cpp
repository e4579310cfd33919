/*
 * Looks up the collider record behind each fixture and asks the layer matrix about the pair; a
 * fixture without a record collides with nothing.
 */
#include "platform/physics/detail/LayerContactFilter.h"

#include "platform/physics/detail/WorldState.h"

namespace hl::physics_detail {

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderRecord* ca = state_.colliderOf(a);
    const ColliderRecord* cb = state_.colliderOf(b);
    if (ca == nullptr || cb == nullptr) return false;
    return state_.layers.collides(ca->def.layer, cb->def.layer);
}

}  // namespace hl::physics_detail
