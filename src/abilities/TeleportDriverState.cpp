/*
 * Copies a teleport's aiming state into a JSON object without changing the ability: first the
 * values both versions share, then a few that depend on which concrete class the casts find.
 */
#include "abilities/TeleportDriverState.h"

#include "abilities/Ability_Teleport.h"
#include "abilities/Ability_TeleportRemaked.h"
#include "platform/core/GameObject.h"

namespace hl {

void addTeleportDriverState(const TeleportAbility& teleport, nlohmann::json& out) {
    out["isAiming"] = teleport.isAbilityEnable;
    out["teleportPos"] = {teleport.teleportPos.x, teleport.teleportPos.y};
    out["isDestinationRefused"] = teleport.isDestinationRefused;
    out["currentTime"] = teleport.currentTime;
    Rect area;
    // The rectangle goes out as two corners, not corner and size: x -3, y 1, 6 wide, 4 high
    // becomes [-3, 1, 3, 5].
    if (teleport.allowedArea(area)) out["allowedArea"] = {area.x, area.y, area.x + area.w, area.y + area.h};
    else out["allowedArea"] = nullptr;
    // With no marker the key is left out rather than set to false.
    if (const GameObject* marker = teleport.teleportPosObj.get()) out["markerShown"] = marker->activeInHierarchy();
    if (const auto* joystick = dynamic_cast<const Ability_Teleport*>(&teleport)) {
        out["aim"] = "joystick";
        out["knob"] = {joystick->knobOffset().x, joystick->knobOffset().y};
        out["touchFingerId"] = joystick->touchFingerId;
    } else if (const auto* pointer = dynamic_cast<const Ability_TeleportRemaked*>(&teleport)) {
        out["aim"] = "pointer";
        out["isSkillActive"] = pointer->isSkillActive;
        out["isTeleporting"] = pointer->isTeleporting;
    }
}

}  // namespace hl
