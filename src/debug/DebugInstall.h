#pragma once
// Debug scenes: the engine showcase (henloop --scene Showcase).
namespace hl {
class GameApp;
class ComponentRegistry;
void installDebug(GameApp& app);
// The showcase components alone (tests use it on a bare engine).
void registerDebugComponents(ComponentRegistry& registry);
}  // namespace hl
