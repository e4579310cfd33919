#pragma once
// The enemies: the shared enemy frame, the ground walkers (cat, weasel) and
// the stand-alone path follower, with the driver's "enemies" section.
#include <nlohmann/json_fwd.hpp>

namespace hl {
class ComponentRegistry;
class Engine;
class GameApp;

void installEnemies(GameApp& app);
// The components alone, for tools and tests that build their own engine.
void registerEnemyComponents(ComponentRegistry& registry);
// What the driver shows of every enemy in the scene.
nlohmann::json enemiesDriverState(Engine& engine);
}  // namespace hl
