#pragma once
// A piece that sets off again and again while the chicken is near: it falls
// under physics (or slides along `dir` by script), lands harmless, and its
// TrapObj sends it back here 1.5 s later, deadly again, to fall once more if
// the chicken is still around. The piece is the first child.
//
// It never counts a real trigger: the foresight's Reset always puts the piece
// back at the top.
#include <string>

#include "platform/core/ComponentDecl.h"
#include "stage/ResetAbleTrap.h"
#include "stage/traps/MoveSpace.h"

namespace hl {

class Rigidbody2D;

class MoveRepeatTrap : public ResetAbleTrap {
public:
    static constexpr float kFallingVolume = 1.0f;

    Vec2 dir{};                        // direction of the scripted move
    float speed = 0.0f;                // units per second, or the gravity scale under physics
    MoveSpace space = MoveSpace::World;
    bool isRigidBody = false;          // falls under physics instead of moving by script
    Vec2 originPos{};
    float originRotation = 0.0f;
    Ref<GameObject> child;
    Ref<Rigidbody2D> childRb;
    bool isTrigger = false;            // the scripted move runs
    bool isRealTrigger = false;        // never set: a repeating piece always goes back
    bool isNear = false;               // the chicken was near this frame (driver)
    std::string state = "waiting";     // "waiting", "falling" or "landed" (driver)

    static void describe(TypeBuilder<MoveRepeatTrap>& t);

    // Sets the piece off, unless it is already on its way.
    void PlayTrap();
    void Reset() override;

    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    void moveScripted();
};

}  // namespace hl
