/*
 * Gives event kinds and phases fixed names; a phase outside the enum reads "?", while such a kind
 * reads "Contact".
 */
#include "platform/physics/PhysicsEvent.h"

namespace hl {

const char* toString(PhysicsEventKind kind) {
    return kind == PhysicsEventKind::Trigger ? "Trigger" : "Contact";
}

const char* toString(PhysicsEventPhase phase) {
    switch (phase) {
        case PhysicsEventPhase::Enter: return "Enter";
        case PhysicsEventPhase::Stay: return "Stay";
        case PhysicsEventPhase::Exit: return "Exit";
    }
    return "?";
}

}  // namespace hl
