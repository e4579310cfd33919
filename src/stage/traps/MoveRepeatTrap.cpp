/*
 * Runs a cycle on the first child. While the player is near, update sets the piece off, either by
 * simulating its body or by raising isTrigger for the scripted move. It then counts as under way
 * until Reset, which TrapObj calls after its delay, restores the pose taken in start. The next
 * update can then set it off again.
 */
#include "stage/traps/MoveRepeatTrap.h"

#include <cmath>

#include "flow/Game.h"
#include "flow/SoundDatas.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "player/PlayerController.h"
#include "stage/traps/MoveSpaceField.h"
#include "stage/traps/TrapNearness.h"
#include "stage/traps/TrapObj.h"

namespace hl {

void MoveRepeatTrap::describe(TypeBuilder<MoveRepeatTrap>& t) {
    t.field("dir", &MoveRepeatTrap::dir)
        .field("speed", &MoveRepeatTrap::speed)
        .field("space", &MoveRepeatTrap::space)
        .field("isRigidBody", &MoveRepeatTrap::isRigidBody)
        .runtimeField("originPos", &MoveRepeatTrap::originPos)
        .runtimeField("originRotation", &MoveRepeatTrap::originRotation)
        .runtimeField("child", &MoveRepeatTrap::child)
        .runtimeField("childRb", &MoveRepeatTrap::childRb)
        .runtimeField("isTrigger", &MoveRepeatTrap::isTrigger)
        .runtimeField("isRealTrigger", &MoveRepeatTrap::isRealTrigger)
        .runtimeField("isNear", &MoveRepeatTrap::isNear)
        .runtimeField("state", &MoveRepeatTrap::state);
}

void MoveRepeatTrap::start() {
    GameObject* piece = gameObject().child(0);
    child.reset(piece);
    if (!piece) return;
    childRb.reset(piece->getComponent<Rigidbody2D>());
    // Must be read before the piece first moves, because Reset returns it to exactly this pose.
    originPos = piece->position();
    originRotation = piece->rotation();
}

void MoveRepeatTrap::moveScripted() {
    GameObject* piece = child.get();
    if (!piece) return;
    // dir is not normalised, so its length scales the speed: speed 4 along {0, -1} in a frame of
    // 0.02 s moves the piece 0.08 down.
    const float step = speed * static_cast<float>(engine().clock().delta());
    Vec2 move{dir.x * step, dir.y * step};
    if (space == MoveSpace::Self) {
        // The piece's own axes turn with it.
        const float r = piece->rotation() * 3.14159265358979f / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        // Turns the move by the piece's angle: at 90 degrees c is about 0 and s is 1, so {1, 0}
        // becomes {0, 1}.
        move = {move.x * c - move.y * s, move.x * s + move.y * c};
    }
    const Vec2 at = piece->position();
    piece->setPosition({at.x + move.x, at.y + move.y});
}

void MoveRepeatTrap::update() {
    // Runs whether or not the player is still near. A piece set off below takes its first scripted
    // step in the next frame.
    if (isTrigger) moveScripted();
    PlayerController* player = Game::player();
    isNear = player && isPlayerNear(player->gameObject().position().x, gameObject().position().x);
    if (isNear) PlayTrap();
}

void MoveRepeatTrap::PlayTrap() {
    Rigidbody2D* rb = childRb.get();
    if ((rb && rb->simulated) || isTrigger) return;
    if (isRigidBody) {
        // Without a body a physics piece cannot start, and returning here keeps the sound from
        // playing every frame.
        if (!rb) return;
        rb->setGravityScale(speed);
        rb->setSimulated(true);
    } else {
        isTrigger = true;
    }
    Game::playSound(Game::sounds().Audio_Falling, kFallingVolume);
}

void MoveRepeatTrap::Reset() {
    if (isRealTrigger) return;
    isTrigger = false;
    GameObject* piece = child.get();
    if (!piece) return;
    if (Rigidbody2D* rb = childRb.get()) {
        // Speed left over from the last fall is cleared so that the next drop starts from rest.
        rb->setVelocity({0.0f, 0.0f});
        rb->setAngularVelocity(0.0f);
        rb->setSimulated(false);
    }
    piece->setPosition(originPos);
    piece->setRotation(originRotation);
    TrapObj::SetDeadly(*piece);
}

void MoveRepeatTrap::lateUpdate() {
    const GameObject* piece = child.get();
    const auto* obj = piece ? piece->getComponent<TrapObj>() : nullptr;
    const Rigidbody2D* rb = childRb.get();
    // Landing is tested first, since a landed body stays simulated until Reset and would otherwise
    // read as falling.
    if (obj && obj->isLanded) state = "landed";
    else if (isTrigger || (rb && rb->simulated)) state = "falling";
    else state = "waiting";
}

}  // namespace hl
