#pragma once
// The bosses: the boss-run trigger, the shared boss frame and each boss; the
// driver's "boss" section.
#include <nlohmann/json_fwd.hpp>

namespace hl {

class ComponentRegistry;
class Engine;
class GameApp;

void registerBossComponents(ComponentRegistry& r);
void installBosses(GameApp& app);
// The boss run of the loaded scene, or null when it has none.
nlohmann::json bossesDriverState(Engine& engine);

}  // namespace hl
