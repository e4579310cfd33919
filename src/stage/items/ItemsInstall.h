#pragma once
// The item blocks, the extra life and extra time they release, the portals
// and the sleeping stage chickens.
#include <nlohmann/json.hpp>

namespace hl {
class GameApp;
class ComponentRegistry;
class Engine;

// The components and the driver's "items" section.
void installItems(GameApp& app);
// The components alone, for tools and tests that build their own engine.
void registerItemComponents(ComponentRegistry& registry);
// The driver's "items" section: the blocks and what they released, the
// items, the portals and the chicken's countdown in one, the sleeping chickens.
nlohmann::json itemsDriverState(Engine& engine);
}  // namespace hl
