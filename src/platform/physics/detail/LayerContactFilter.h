#pragma once
// Lets two fixtures touch only when the collision matrix lets their layers.
// Box2D's own filter bits are 16 wide, too few for 32 layers.
#include <box2d/box2d.h>

namespace hl::physics_detail {

struct WorldState;

class LayerContactFilter : public b2ContactFilter {
public:
    explicit LayerContactFilter(const WorldState& state) : state_(state) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const WorldState& state_;
};

}  // namespace hl::physics_detail
