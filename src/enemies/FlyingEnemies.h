#pragma once
// The enemies of the air (the bat, the star spirit, the eagle and its rock):
// their registration and what the driver's "enemies" section shows of them.
#include <nlohmann/json_fwd.hpp>

namespace hl {

class ComponentRegistry;
class Enemy;

// Needs the shared enemy frame registered first.
void registerFlyingEnemyComponents(ComponentRegistry& registry);
// Adds a flying enemy's own state to its driver entry (nothing for other kinds).
void describeFlyingEnemy(const Enemy& enemy, nlohmann::json& entry);

}  // namespace hl
