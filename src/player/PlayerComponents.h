#pragma once
// The chicken's components in the component table, and its driver state.
#include <nlohmann/json.hpp>

namespace hl {

class ComponentRegistry;
class Engine;

void registerPlayerComponents(ComponentRegistry& registry);

// The driver's "player" section: where the chicken is, how it moves, what it
// shows. Null when the scene has no chicken.
nlohmann::json playerDriverState(Engine& engine);

}  // namespace hl
