/*
 * Drives a walker that chases its target along found paths and leaps when close. Each physics step
 * refreshes isGround, settles a leap in progress, then chooses by distance between attacking,
 * chasing and wandering. The leap is a chain of timed calls held together by canAnything, false
 * from the wind-up to the end of the recovery, and isAttacking, true once it is in the air. Both
 * ways of ending a leap go through landed, which schedules the recovery. Path requests run on a
 * timer of their own and only fill in path.
 */
#include "enemies/WeaselEnemy.h"

#include <cmath>

#include "flow/Game.h"
#include "flow/SoundDatas.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/path/PathResult.h"

namespace hl {

void WeaselEnemy::describe(TypeBuilder<WeaselEnemy>& t) {
    t.runtimeField("isAttacking", &WeaselEnemy::isAttacking)
        .runtimeField("canAnything", &WeaselEnemy::canAnything)
        .field("attackDelay", &WeaselEnemy::attackDelay)
        .field("attackDist", &WeaselEnemy::attackDist)
        .field("attackHorizonJumpPower", &WeaselEnemy::attackHorizonJumpPower)
        .field("attackVerticalJumpPower", &WeaselEnemy::attackVerticalJumpPower)
        .field("chaseDist", &WeaselEnemy::chaseDist)
        .field("pathUpdateSeconds", &WeaselEnemy::pathUpdateSeconds)
        .field("nextWayPointDist", &WeaselEnemy::nextWayPointDist)
        .field("jumpNodeHeightRequirement", &WeaselEnemy::jumpNodeHeightRequirement)
        .field("followEnabled", &WeaselEnemy::followEnabled)
        .field("jumpEnabled", &WeaselEnemy::jumpEnabled)
        .field("directionLookEnabled", &WeaselEnemy::directionLookEnabled);
    // The timed calls in this class name their methods by these strings, so a renamed operation
    // must be changed there as well.
    t.operation("AttackReady", &WeaselEnemy::AttackReady)
        .operation("Attack", &WeaselEnemy::Attack)
        .operation("AttackDelay", &WeaselEnemy::AttackDelay)
        .operation("AttackCancel", &WeaselEnemy::AttackCancel)
        .operation("UpdatePath", &WeaselEnemy::UpdatePath)
        .operation("EnemySpeedChange", &WeaselEnemy::EnemySpeedChange)
        .operation("EnemyJumpSpeedChange", &WeaselEnemy::EnemyJumpSpeedChange);
}

void WeaselEnemy::start() {
    GroundEnemy::start();
    // Path requests go on for a dead weasel too; nothing follows them.
    invokeRepeating("UpdatePath", 0.0, pathUpdateSeconds);
}

void WeaselEnemy::fixedUpdate() {
    const Vec2 pos = gameObject().position();
    // Probed ahead of the return below, so isGround stays current for a dead or appearing weasel
    // too.
    isGround = groundInBox(pos - Vec2{0.0f, kProbeBelow}, kProbeSize);
    if (isDie || isAppearing) return;

    // The leap in the air, and its landing.
    if (!canAnything && !isGround) {
        // Set from the ground probe and not by Attack, so a push that fails to lift the weasel
        // leaves it false, which is how AttackCancel recognises that case.
        isAttacking = true;
    } else if (isAttacking && isGround) {
        landed();
    }

    const float toPlayer = distanceToTarget();
    // Chasing needs attackDist below chaseDist. With 5 and 20, a target 3 away is attacked and one
    // 12 away is chased; with equal values no distance is left for the chase.
    if (toPlayer < attackDist) {
        AttackReady();
    } else if (toPlayer < chaseDist && followEnabled) {
        if (isAttacking || !canAnything) return;
        state = EnemyState::Chase;
        playState(kWalkState);
        followPath();
    } else if (state == EnemyState::Chase) {
        state = EnemyState::Idle;
        playState(kIdleState);
        return;
    }
    // AttackReady leaves state alone, so a walking weasel stays in Walk during its leap and
    // canAnything is what keeps it from walking. A chasing one was already moved by followPath.
    if (state == EnemyState::Walk && canAnything) Move();
}

void WeaselEnemy::landed() {
    // Drops the speed left over from the leap, so it does not slide on during the recovery.
    if (Rigidbody2D* body = rb.get()) body->setVelocity({0.0f, 0.0f});
    isAttacking = false;
    if (!isDie) playState(kAttackDelayState);
    invoke("AttackDelay", attackDelay);
}

void WeaselEnemy::AttackReady() {
    if (state == EnemyState::Die) return;
    // Turns before the checks below, so it keeps facing the target on every living step within
    // attackDist. Attack reads the facing when the wind-up ends, so the leap goes to the side the
    // target is on by then.
    faceLeft(targetPosition().x - gameObject().position().x < 0.0f);
    if (!isGround || !canAnything) return;
    playSound(Game::sounds().Audio_Weasel_Growl);
    Log::info("공격!!!!!!!");
    // Keeps later steps within range from starting the wind-up again.
    canAnything = false;
    playState(kAttackState);
    invoke("Attack", kWindUpSeconds);
}

void WeaselEnemy::Attack() {
    if (state == EnemyState::Die) return;
    if (Rigidbody2D* body = rb.get()) {
        // A power of 5 gives a force of 500. Equal vertical and horizontal powers push at 45
        // degrees.
        body->addForce(Vec2{0.0f, 1.0f} * attackVerticalJumpPower * kLeapForcePerPower);
        body->addForce(Vec2{facingLeft() ? -1.0f : 1.0f, 0.0f} * attackHorizonJumpPower * kLeapForcePerPower);
    }
    playSound(Game::sounds().Audio_Falling);
    invoke("AttackCancel", kCancelAfterSeconds);
}

void WeaselEnemy::AttackCancel() {
    // In the air, fixedUpdate will see the landing; once free, there is nothing to end. Only a
    // weasel still on the ground and not free is treated as landed.
    if (isAttacking || canAnything || !isGround) return;
    landed();
}

void WeaselEnemy::AttackDelay() {
    // Death during the recovery leaves canAnything false; onRevived sets it again.
    if (state == EnemyState::Die) return;
    canAnything = true;
    if (!isDie) playState(kIdleState);
}

// Timed calls left from before its death are dropped, or an old Attack could push the revived
// weasel with no wind-up.
void WeaselEnemy::onRevived() {
    // Killed mid-leap, its recovery never came (a dead weasel ignores it);
    // standing up again it is free to walk and leap.
    cancelInvoke("Attack");
    cancelInvoke("AttackCancel");
    cancelInvoke("AttackDelay");
    canAnything = true;
    isAttacking = false;
}

bool WeaselEnemy::touchedWhileDead() {
    // Its body still falling: the touch only lays it down, it neither kills nor is a stomp.
    if (!bodyIsOn()) return false;
    setBody(false);
    return true;
}

const std::string& WeaselEnemy::deathSound() const { return Game::sounds().Audio_Cat_Die; }

void WeaselEnemy::UpdatePath() {
    // Neither the leap nor the recovery holds requests back, so a fresh path can be waiting when
    // it is free again.
    if (!followEnabled || !(distanceToTarget() < chaseDist) || !EnemyPath::isDone(*this)) return;
    const Rigidbody2D* body = rb.get();
    const Vec2 from = body ? body->position() : gameObject().position();
    // Held as a Ref because the answer may arrive after the weasel has been destroyed.
    Ref<WeaselEnemy> me(this);
    EnemyPath::request(*this, from, targetPosition(), [me](const PathResult& p) {
        if (WeaselEnemy* w = me.get()) w->OnPathComplete(p);
    });
}

void WeaselEnemy::OnPathComplete(const PathResult& p) { path.receive(p); }

void WeaselEnemy::followPath() {
    const Vec2* waypoint = path.waypoint();
    if (!waypoint) return;
    GameObject& self = gameObject();
    const Rigidbody2D* body = rb.get();
    const Vec2 from = body ? body->position() : self.position();
    const Vec2 d = (*waypoint - from).normalized();
    if (jumpEnabled && isGround && d.y > jumpNodeHeightRequirement) Jump();
    // Along the ground only: height comes from jumps and gravity.
    Vec2 pos = self.position();
    // d.x gives both the direction and the limit of the step: under a steep waypoint with d.x =
    // 0.1 it moves at most 0.1, however fast it is.
    pos.x = moveTowards(pos.x, pos.x + d.x, enemySpeed * stepSeconds());
    self.setPosition(pos);
    // The distance counts height as well, so standing right below a waypoint more than
    // nextWayPointDist up does not pass it.
    path.advanceIfNear(pos, nextWayPointDist);
    // With the waypoint straight above or below, d.x is 0 and the facing is kept.
    if (d.x != 0.0f && directionLookEnabled) faceLeft(d.x < 0.0f);
}

}  // namespace hl
