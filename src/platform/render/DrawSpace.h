#pragma once

namespace hl {

// World: seen through the camera and the screen glitch. Canvas: the UI
// overlay in 1920x1080 reference units, drawn after the world, untouched by the glitch.
enum class DrawSpace { World, Canvas };

}  // namespace hl
