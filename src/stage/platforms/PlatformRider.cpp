#include "stage/platforms/PlatformRider.h"

#include <algorithm>

#include "flow/Game.h"
#include "flow/GameTags.h"
#include "platform/body/Collider2D.h"
#include "platform/body/Physics2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"

namespace hl::platformRider {

namespace {

bool isPartOf(const GameObject* object, const GameObject& piece) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == &piece) return true;
    return false;
}

}  // namespace

bool isStandingOn(const GameObject& piece) {
    const PlayerController* chicken = Game::player();
    if (!chicken) return false;
    const Vec2 probe = chicken->gameObject().position() + PlayerController::kGroundProbeOffset;
    for (Collider2D* c : Physics2D::overlapCircleAll(probe, PlayerController::kGroundProbeRadius,
                                                     Physics2D::mask({layer::Ground})))
        if (c && !c->isTrigger && isPartOf(&c->gameObject(), piece)) return true;
    return false;
}

bool carry(const GameObject& piece, Vec2 step, float stepSeconds) {
    PlayerController* chicken = Game::player();
    if (!chicken || stepSeconds <= 0.0f || !isStandingOn(piece)) return false;
    const float pieceRise = step.y / stepSeconds;
    Rigidbody2D* body = chicken->rb.get();
    // A chicken on its way up off the piece has jumped (one standing on a piece
    // that goes down is not rising, whatever the piece's speed).
    if (body && body->velocity().y > std::max(pieceRise, 0.0f) + kJumpingOffSpeed) return false;
    // Along: the piece's step (its collider has no friction to pass it on).
    GameObject& o = chicken->gameObject();
    o.setPosition({o.position().x + step.x, o.position().y});
    // Up and down: a rising piece pushes the chicken up by itself; one going
    // down takes the chicken down at its own speed instead of letting it
    // fall behind and land again and again.
    if (body && pieceRise < 0.0f && body->velocity().y > pieceRise) body->setVelocity({body->velocity().x, pieceRise});
    return true;
}

}  // namespace hl::platformRider
