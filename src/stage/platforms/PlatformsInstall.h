#pragma once
// The moving, hidden and vanishing platforms and the scenery that reacts to
// the chicken: their components, and the driver's "platforms" section.
#include <nlohmann/json_fwd.hpp>

namespace hl {

class ComponentRegistry;
class Engine;
class GameApp;

void registerPlatformComponents(ComponentRegistry& registry);
// Adds the driver's "platforms" section when the program runs under the driver.
void installPlatformsDriver(GameApp& app);
// Each platform of the running scene and its state, or null when there are none.
nlohmann::json platformsDriverState(Engine& engine);

}  // namespace hl
