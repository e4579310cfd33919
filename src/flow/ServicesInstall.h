#pragma once
// Shared stage services: sounds, particles, object pools and pooled effects.
namespace hl {
class GameApp;
class ComponentRegistry;
void installServices(GameApp& app);
// The service and effect components alone (tests use it on a bare engine).
void registerServiceComponents(ComponentRegistry& registry);
}  // namespace hl
