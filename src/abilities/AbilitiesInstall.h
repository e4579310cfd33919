#pragma once
// The chickens' powers: the ability frame, each power, the timer cost text.
#include <nlohmann/json.hpp>

namespace hl {
class GameApp;
class ComponentRegistry;
class Engine;

void installAbilities(GameApp& app);
// The components alone, for tools and tests that build their own engine.
void registerAbilityComponents(ComponentRegistry& registry);
// The driver's "abilities" section: the live slot and its cooldown.
nlohmann::json abilitiesDriverState(Engine& engine);
}  // namespace hl
