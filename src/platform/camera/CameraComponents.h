#pragma once
namespace hl {
class ComponentRegistry;
// FollowCamera, CameraBrain (with its late execution order) and CameraImpulseSource.
void registerCameraComponents(ComponentRegistry& registry);
}  // namespace hl
