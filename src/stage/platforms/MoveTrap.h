#pragma once
// A piece that sets off once when the chicken comes by: it drops under
// physics (isRigidBody, gravity scale `speed`) or travels along `dir` at
// `speed` units per second, and keeps going until the foresight's Reset puts
// it back. The piece is the first child; the trap's own trigger area is what
// the chicken walks into.
//
// A travelling piece on a kinematic body is a ride: it moves with the physics
// steps (so it pushes what it meets) and carries the chicken standing on it
// (PlatformRider). A dropping piece is held by its body until it sets off:
// a kinematic body holds it solid, an unsimulated one holds it untouchable.
//
// Set off while the brown chicken's foresight is ready but not running, the
// move is real and Reset leaves the piece where it went.
#include <string>

#include "platform/core/ComponentDecl.h"
#include "stage/ResetAbleTrap.h"
#include "stage/traps/MoveSpace.h"

namespace hl {

class Rigidbody2D;

class MoveTrap : public ResetAbleTrap {
public:
    static constexpr float kFallingVolume = 1.0f;

    Vec2 dir{};                  // direction of the scripted move
    float speed = 0.0f;          // units per second, or the gravity scale under physics
    MoveSpace space = MoveSpace::World;
    bool isRigidBody = false;    // drops under physics instead of moving by script
    Vec2 originPos{};            // the piece's start, taken before the first frame
    float originRotation = 0.0f;
    Ref<GameObject> child;
    Ref<Rigidbody2D> childRb;
    bool isTrigger = false;      // the scripted move runs
    bool isRealTrigger = false;  // set off for real: Reset leaves it
    std::string state = "waiting";  // waiting, moving or falling (for the driver)

    static void describe(TypeBuilder<MoveTrap>& t);

    void Reset() override;

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onTriggerEnter(const ContactReport& report) override;

    // Is the piece dropping under physics now?
    bool isFalling() const;
    // This physics step's move of the scripted piece.
    Vec2 stepMove(float seconds) const;

private:
    // The piece as it was made, put back by Reset.
    int originBodyType_ = 0;
    bool originSimulated_ = false;
    std::string originTag_;
    int originLayer_ = 0;
};

}  // namespace hl
