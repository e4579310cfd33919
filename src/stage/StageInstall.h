#pragma once
// The stage objects: traps, platforms, item blocks, items, portals and the
// sleeping stage chickens, with their shared resettable base.
namespace hl {
class GameApp;
class ComponentRegistry;

void installStage(GameApp& app);
// The components alone, for tools and tests that build their own engine.
void registerStageComponents(ComponentRegistry& registry);
}  // namespace hl
