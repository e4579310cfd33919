/*
 * Walks an enemy toward targetX step by step and changes the target when the way is blocked. start
 * fixes the range in world coordinates, Move takes a step and tests for walls and ledges, and
 * CantGoCheck runs beside it looking for steps that led nowhere. A derived class has to call Move
 * and keep isGround current, as WeaselEnemy does in fixedUpdate; while isGround is false, walls
 * cause no jump.
 */
#include "enemies/GroundEnemy.h"

#include <algorithm>
#include <cmath>

#include "flow/GameTags.h"
#include "platform/body/Physics2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace hl {

void GroundEnemy::describe(TypeBuilder<GroundEnemy>& t) {
    t.field("enemySpeed", &GroundEnemy::enemySpeed)
        .field("jumpSpeed", &GroundEnemy::jumpSpeed)
        .field("startPosObj", &GroundEnemy::startPosObj)
        .field("endPosObj", &GroundEnemy::endPosObj)
        .runtimeField("startPosVec", &GroundEnemy::startPosVec)
        .runtimeField("endPosVec", &GroundEnemy::endPosVec)
        .runtimeField("targetX", &GroundEnemy::targetX)
        .runtimeField("isGround", &GroundEnemy::isGround);
    t.operation("Move", &GroundEnemy::Move).operation("Jump", &GroundEnemy::Jump);
}

void GroundEnemy::start() {
    const Vec2 here = gameObject().position();
    if (GameObject* s = startPosObj.get()) {
        startPosVec = s->position();
    } else {
        // With neither marker set, both ends fall on this spot and the range shrinks to a single
        // x.
        startPosVec = here;
        Log::warning("{} '{}': field startPosObj names no marker; it wanders from where it stands", typeName(),
                     gameObject().name());
    }
    if (GameObject* e = endPosObj.get()) {
        endPosVec = e->position();
    } else {
        endPosVec = here;
        Log::warning("{} '{}': field endPosObj names no marker; it wanders from where it stands", typeName(),
                     gameObject().name());
    }
    targetX = here.x;
    // Comes last, so whatever the base start sets going finds the range and target filled in.
    Enemy::start();
}

void GroundEnemy::update() { keepMarkers(); }

void GroundEnemy::keepMarkers() {
    // Grown from nothing out of an item block, the markers cannot be placed
    // through a zero scale; the appearance places them when it ends.
    if (isAppearing) return;
    if (GameObject* s = startPosObj.get()) s->setPosition(startPosVec);
    if (GameObject* e = endPosObj.get()) e->setPosition(endPosVec);
}

// While the enemy is appearing only the two vectors are stored; the markers follow at a later
// keepMarkers call.
void GroundEnemy::SetPointVector(Vec2 start, Vec2 end) {
    startPosVec = start;
    endPosVec = end;
    keepMarkers();
}

void GroundEnemy::startSequences() {
    runSequence(CheckState());
    runSequence(CantGoCheck());
    runSequence(PlaySFX());
}

void GroundEnemy::pickWanderTarget() {
    // The markers may stand either way round: a start at 12 and an end at 4 still give the range 4
    // to 12.
    const float a = std::min(startPosVec.x, endPosVec.x);
    const float b = std::max(startPosVec.x, endPosVec.x);
    targetX = randomRange(a, b);
}

void GroundEnemy::onAppeared() {
    const Vec2 here = gameObject().position();
    // Replaces the range taken in start: released at x = 20, it wanders from 12.5 to 27.5.
    SetPointVector({here.x - kReleasedRange, here.y}, {here.x + kReleasedRange, here.y});
}

void GroundEnemy::Move() {
    GameObject& self = gameObject();
    Vec2 pos = self.position();
    faceLeft(targetX < pos.x);
    pos.x = moveTowards(pos.x, targetX, enemySpeed * stepSeconds());
    self.setPosition(pos);
    // Arrival returns before the wall and ledge checks, so a target close to an edge is reached
    // without a new one being picked.
    if (std::fabs(targetX - pos.x) <= kArriveWithin) {
        state = EnemyState::Idle;
        playState(kIdleState);
        return;
    }
    const LayerMask ground = Physics2D::mask({layer::Ground});
    // A wall ahead: over it.
    const float angle = self.rotation() * kDegToRad;
    // Taken from the body's rotation, so on a slope the ray tilts with the walker. At 0 degrees it
    // is (1, 0), turned to (-1, 0) when facing left.
    Vec2 ahead{std::cos(angle), std::sin(angle)};
    if (facingLeft()) ahead = -ahead;
    if (Physics2D::raycast(pos, ahead, wallReach(), ground) && isGround) Jump();
    // No ground ahead: somewhere else (usually back the other way).
    const Vec2 edge{pos.x + (facingLeft() ? -kLedgeAhead : kLedgeAhead), pos.y};
    if (!Physics2D::raycast(edge, {0.0f, -1.0f}, kLedgeDepth, ground)) pickWanderTarget();
}

void GroundEnemy::Jump() {
    // Sideways velocity is set to zero; the walker still travels in the air because Move shifts
    // its position directly.
    if (Rigidbody2D* body = rb.get()) body->setVelocity({0.0f, jumpSpeed});
}

Task GroundEnemy::CantGoCheck() {
    for (;;) {
        if (isDead()) co_return;
        const float x = gameObject().position().x;
        co_await WaitFixedStep{};
        // The comparison is exact, so the smallest shift counts as progress. State is read after
        // the wait, and a walker that has stopped meanwhile is left alone.
        if (state == EnemyState::Walk && !isAppearing && gameObject().position().x == x) pickWanderTarget();
    }
}

}  // namespace hl
