#pragma once
// Moves a map layer with the camera by the layer's parallax factor, as the
// editor previews it: a factor of 1 stays with the map, 0 stays with the
// camera (a far sky), 0.25 drifts a quarter as fast as the map.
//
// The layer sits at `base` (its local position) while the camera's centre is
// at `reference` (in the space of the layer's parent, the map); a camera
// moved by d moves it by d * (1 - factor).
// Runs after the camera has settled for the frame.
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class MapParallax : public Component {
public:
    Vec2 factor{1.0f, 1.0f};
    Vec2 reference{};
    Vec2 base{};

    static constexpr int kExecutionOrder = 31000;  // after the camera brain
    static void describe(TypeBuilder<MapParallax>& t);

    void onEnable() override { follow(); }
    void lateUpdate() override { follow(); }

private:
    void follow();
};

}  // namespace hl
