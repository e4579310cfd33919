#pragma once
// The teleport's part of the driver's "abilities" section: whether it aims,
// the destination, whether the last try was refused by ground, the allowed
// area, and the knob (joystick) or the pointer flags (pointer version).
#include <nlohmann/json.hpp>

namespace hl {

class TeleportAbility;

void addTeleportDriverState(const TeleportAbility& teleport, nlohmann::json& out);

}  // namespace hl
