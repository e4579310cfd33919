#pragma once
// The driver's "showcase" section: what the showcase scene is doing, in
// numbers a test can check (empty outside that scene).
#include <nlohmann/json.hpp>

namespace hl {
class Engine;
nlohmann::json showcaseDriverState(Engine& engine);
}  // namespace hl
