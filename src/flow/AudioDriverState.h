#pragma once
// What the sound does, for the driver: every source of the scene with its
// clip and settings, and the sound events since a given one. The sound is
// watched, never steered, so none of this enters the state hash.
#include <nlohmann/json.hpp>

namespace hl {

class Engine;

// state's "audio": the sources (active or not), the mixer levels and the
// number the next sound event will carry.
nlohmann::json audioDriverSection(Engine& engine);

// {"cmd":"sounds","since":N}: the sound events from number N on, and `next`.
nlohmann::json soundsDriverCommand(Engine& engine, const nlohmann::json& command);

}  // namespace hl
