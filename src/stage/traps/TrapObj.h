#pragma once
// A falling trap piece: the first child of a StalactiteTrap or a
// MoveRepeatTrap (or of a moving trap). It falls deadly ("DEADABLE"); what it
// does when it reaches the ground or another deadly thing depends on its kind:
// - NongGiGu, a farm tool: it lies where it landed, harmless ("Object");
// - Stalactite: it shatters into stone chips and is gone;
// - RepeatTrap: it lies harmless for a moment, then its MoveRepeatTrap takes
//   it back up (also when it fell into a pit without touching ground).
#include "platform/core/ComponentDecl.h"
#include "stage/traps/TrapType.h"

namespace hl {

class MoveRepeatTrap;

class TrapObj : public Component {
public:
    // A landed repeating piece goes back up this long after it landed.
    static constexpr float kReturnSeconds = 1.5f;

    TrapType trapType = TrapType::NongGiGu;
    Ref<MoveRepeatTrap> moveTrap;  // the parent's, for a repeating piece
    bool isAlreadyReset = false;   // a return to the start is pending
    bool isLanded = false;         // landed (harmless) or shattered, until the piece is put back

    static void describe(TypeBuilder<TrapObj>& t);

    // The piece hurts the chicken again / no longer: its tag and physics layer.
    static void SetDeadly(GameObject& piece);
    static void SetHarmless(GameObject& piece);
    static bool IsDeadly(const GameObject& piece);

    void awake() override;
    void onContactEnter(const ContactReport& report) override;
    void onTriggerEnter(const ContactReport& report) override;

    // Waits `time` seconds of game time, then sends the repeating piece back to its start.
    Task returnCool(float time);

private:
    static bool isLandingTag(const std::string& tag);
};

}  // namespace hl
