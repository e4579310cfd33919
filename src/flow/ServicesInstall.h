#pragma once
// Shared stage services: sounds, particles, object pools and pooled effects.
namespace hl {
class GameApp;
void installServices(GameApp& app);
}  // namespace hl
