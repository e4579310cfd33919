#pragma once
namespace hl {
class ComponentRegistry;
// ParticleSystem, LineRenderer and TrailRenderer.
void registerFxComponents(ComponentRegistry& registry);
}  // namespace hl
