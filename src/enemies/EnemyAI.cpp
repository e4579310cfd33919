/*
 * Pushes a physics body along a found path with forces. Two loops meet in path: a repeating timer
 * asks for routes and stores the answers through a callback, while the physics step reads the
 * current waypoint, pushes toward it and moves on to the next. Both are held back by followEnabled
 * and the target's distance; out of range the body gets no more pushes but keeps its path and its
 * speed.
 */
#include "enemies/EnemyAI.h"

#include <cmath>

#include "flow/Game.h"
#include "flow/GameTags.h"
#include "platform/body/Physics2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/path/PathResult.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {

void EnemyAI::describe(TypeBuilder<EnemyAI>& t) {
    t.field("target", &EnemyAI::target)
        .field("activateDist", &EnemyAI::activateDist)
        .field("pathUpdateSeconds", &EnemyAI::pathUpdateSeconds)
        .field("enemySpeed", &EnemyAI::enemySpeed)
        .field("jumpSpeed", &EnemyAI::jumpSpeed)
        .field("nextWayPointDist", &EnemyAI::nextWayPointDist)
        .field("jumpNodeHeightRequirement", &EnemyAI::jumpNodeHeightRequirement)
        .field("followEnabled", &EnemyAI::followEnabled)
        .field("jumpEnabled", &EnemyAI::jumpEnabled)
        .field("directionLookEnabled", &EnemyAI::directionLookEnabled)
        .field("spriteRenderer", &EnemyAI::spriteRenderer)
        .runtimeField("isGrounded", &EnemyAI::isGrounded)
        .field("rb", &EnemyAI::rb);
    // The repeating call set up in start refers to this method by the same string, so the two must
    // stay alike.
    t.operation("UpdatePath", &EnemyAI::UpdatePath);
}

void EnemyAI::awake() {
    if (!spriteRenderer) spriteRenderer = gameObject().getComponent<SpriteRenderer>();
    if (!rb) rb = gameObject().getComponent<Rigidbody2D>();
}

void EnemyAI::start() {
    if (!target) target = Game::playerObject();
    invokeRepeating("UpdatePath", 0.0, pathUpdateSeconds);
}

bool EnemyAI::targetInReach() const {
    // An empty target counts as out of reach. UpdatePath relies on that when it uses target after
    // this check.
    const GameObject* t = target.get();
    return t && Vec2::distance(gameObject().position(), t->position()) < activateDist;
}

void EnemyAI::UpdatePath() {
    // One request at a time: nothing new is asked until the last one has been answered.
    if (!followEnabled || !targetInReach() || !EnemyPath::isDone(*this)) return;
    const Vec2 from = rb ? rb->position() : gameObject().position();
    // The answer can come after this component is gone, so the callback holds a Ref and looks it
    // up again instead of keeping a bare this.
    Ref<EnemyAI> me(this);
    EnemyPath::request(*this, from, target->position(), [me](const PathResult& p) {
        if (EnemyAI* ai = me.get()) ai->OnPathComplete(p);
    });
}

void EnemyAI::OnPathComplete(const PathResult& p) { path.receive(p); }

void EnemyAI::fixedUpdate() {
    if (targetInReach() && followEnabled) PathFollow();
}

void EnemyAI::PathFollow() {
    const Vec2* waypoint = path.waypoint();
    Rigidbody2D* body = rb.get();
    if (!waypoint || !body) return;
    const Vec2 at = body->position();
    isGrounded = Physics2D::overlapBox(at + kProbeOffset, kProbeSize, 0.0f, Physics2D::mask({layer::Ground})) != nullptr;
    const Vec2 d = (*waypoint - at).normalized();
    // d has length 1, so d.y measures steepness alone. With the default 0.8, a waypoint 3 right
    // and 5 up gives about 0.86 and a jump; 4 right and 3 up gives 0.6 and none. The jump also
    // wipes out sideways speed.
    if (jumpEnabled && isGrounded && d.y > jumpNodeHeightRequirement) body->setVelocity({0.0f, jumpSpeed});
    body->addForce(d * enemySpeed * static_cast<float>(engine().clock().delta()));
    path.advanceIfNear(at, nextWayPointDist);
    if (directionLookEnabled && spriteRenderer) {
        // Between -0.05 and 0.05 the old facing stays, so a nearly still body does not flip back
        // and forth.
        const float vx = body->velocity().x;
        if (std::fabs(vx) > kTurnAbove) spriteRenderer->flipX = vx < 0.0f;
    }
}

}  // namespace hl
