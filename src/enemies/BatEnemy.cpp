#include "enemies/BatEnemy.h"

#include "flow/Game.h"
#include "flow/SoundDatas.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/path/PathResult.h"

namespace hl {

namespace {

// A step from `from` toward `to` of at most `maxDelta`.
Vec2 stepToward(Vec2 from, Vec2 to, float maxDelta) {
    const Vec2 gap = to - from;
    const float length = gap.length();
    if (length <= maxDelta || length <= 0.0f) return to;
    return from + gap * (maxDelta / length);
}

}  // namespace

void BatEnemy::describe(TypeBuilder<BatEnemy>& t) {
    t.field("enemySpeed", &BatEnemy::enemySpeed)
        .runtimeField("isGround", &BatEnemy::isGround)
        .runtimeField("waitPosition", &BatEnemy::waitPosition)
        .field("chaseDist", &BatEnemy::chaseDist)
        .field("pathUpdateSeconds", &BatEnemy::pathUpdateSeconds)
        .field("nextWayPointDist", &BatEnemy::nextWayPointDist)
        .field("followEnabled", &BatEnemy::followEnabled)
        .field("directionLookEnabled", &BatEnemy::directionLookEnabled);
    t.operation("UpdatePath", &BatEnemy::UpdatePath);
}

void BatEnemy::awake() {
    Enemy::awake();
    if (const Rigidbody2D* body = rb.get()) aliveGravityScale_ = body->gravityScale;
}

void BatEnemy::start() {
    Enemy::start();
    waitPosition = gameObject().position();
    // Path requests go on for a dead bat too; nothing follows them.
    invokeRepeating("UpdatePath", 0.0, pathUpdateSeconds);
}

void BatEnemy::startSequences() { runSequence(PlaySFX()); }

void BatEnemy::fixedUpdate() {
    const Vec2 pos = gameObject().position();
    isGround = groundInBox(pos - Vec2{0.0f, kProbeBelow}, kProbeSize);
    if (isDie || isAppearing) return;
    hold();

    if (distanceToTarget() < chaseDist && followEnabled) {
        state = EnemyState::Chase;
        playState(kFollowState);
        followPath();
    } else if (state == EnemyState::Walk) {
        if (Vec2::distance(pos, waitPosition) < kSettleWithin) {
            state = EnemyState::Idle;
            playState(kIdleState);
        }
        if (!path.waypoint()) {
            if (state == EnemyState::Walk) flyStraightHome();
        } else {
            followPath();
        }
    } else if (state == EnemyState::Chase) {
        // The chicken got away: home, along a path asked for now.
        state = EnemyState::Walk;
        requestPath(waitPosition);
    }
}

void BatEnemy::hold() {
    // It flies by its position alone; a bump must not set it drifting.
    if (Rigidbody2D* body = rb.get()) body->setVelocity({0.0f, 0.0f});
}

void BatEnemy::followPath() {
    const Vec2* waypoint = path.waypoint();
    if (!waypoint) return;
    GameObject& self = gameObject();
    const Vec2 from = self.position();
    const Vec2 d = (*waypoint - from).normalized();
    const Vec2 to = stepToward(from, *waypoint, enemySpeed * stepSeconds());
    self.setPosition(to);
    path.advanceIfNear(to, nextWayPointDist);
    if (directionLookEnabled && d.x != 0.0f) faceLeft(d.x < 0.0f);
}

void BatEnemy::flyStraightHome() {
    GameObject& self = gameObject();
    const Vec2 from = self.position();
    const float dx = waitPosition.x - from.x;
    self.setPosition(stepToward(from, waitPosition, enemySpeed * stepSeconds()));
    if (directionLookEnabled && dx != 0.0f) faceLeft(dx < 0.0f);
}

void BatEnemy::UpdatePath() {
    if (!followEnabled || !(distanceToTarget() < chaseDist) || !EnemyPath::isDone(*this)) return;
    requestPath(targetPosition());
}

void BatEnemy::requestPath(Vec2 to) {
    Ref<BatEnemy> me(this);
    EnemyPath::request(*this, gameObject().position(), to, [me](const PathResult& p) {
        if (BatEnemy* b = me.get()) b->OnPathComplete(p);
    });
}

void BatEnemy::OnPathComplete(const PathResult& p) { path.receive(p); }

void BatEnemy::onStomped() {
    // Killed in the air it drops; only now does gravity take it.
    if (Rigidbody2D* body = rb.get()) {
        body->setGravityScale(kDeadGravityScale);
        body->setVelocity(kStompDrop);
    }
}

void BatEnemy::onDeadBodyLanded() { playState(kDeathGroundState); }

void BatEnemy::onRevived() {
    if (Rigidbody2D* body = rb.get()) {
        body->setGravityScale(aliveGravityScale_);
        body->setVelocity({0.0f, 0.0f});
    }
    // The path it died on led somewhere it no longer is.
    path.clear();
}

void BatEnemy::onAppeared() {
    // Out of an item block: home is where it came out, not inside the block.
    waitPosition = gameObject().position();
}

const std::string& BatEnemy::deathSound() const { return Game::sounds().Audio_Bat_Die; }

}  // namespace hl
