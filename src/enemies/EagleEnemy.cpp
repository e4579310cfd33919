/*
 * Flies the eagle and runs its rock cycle in two sequences side by side: CheckState turns Idle
 * into Walk and picks targetX, while ReroadRockDelay starts a dive when a wait ends with no rock.
 * The state field keeps them apart, since the Chase set by the dive holds off both flight and
 * wandering until the dive puts Idle back. havingRock closes the loop: the dive sets it and the
 * returning rock clears it through RockisReset.
 */
#include "enemies/EagleEnemy.h"

#include <algorithm>
#include <cmath>

#include "flow/Effect_EagleFeather.h"
#include "flow/Game.h"
#include "flow/SoundDatas.h"
#include "platform/body/Collider2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/motion/Tweens.h"

namespace hl {

void EagleEnemy::describe(TypeBuilder<EagleEnemy>& t) {
    t.field("enemySpeed", &EagleEnemy::enemySpeed)
        .runtimeField("targetX", &EagleEnemy::targetX)
        .field("havingRock", &EagleEnemy::havingRock)
        .field("firstRock", &EagleEnemy::firstRock)
        .field("rockObj", &EagleEnemy::rockObj)
        .field("reloadRockDelay", &EagleEnemy::reloadRockDelay);
    t.operation("Move", &EagleEnemy::Move)
        .operation("Attack", &EagleEnemy::Attack)
        .operation("RockisReset", &EagleEnemy::RockisReset);
}

void EagleEnemy::awake() {
    Enemy::awake();
    box_ = gameObject().getComponent<Collider2D>();
}

void EagleEnemy::start() {
    // Set before Enemy::start, which starts the wander sequence that picks the real target.
    targetX = gameObject().position().x;
    // Set to start with a rock, it shows it from the first frame.
    if (havingRock)
        if (GameObject* rock = rockObj.get()) rock->setActive(true);
    Enemy::start();
}

void EagleEnemy::startSequences() {
    runSequence(CheckState());
    runSequence(ReroadRockDelay());
}

void EagleEnemy::fixedUpdate() {
    if (isDead() || isAppearing) return;
    if (state == EnemyState::Walk) Move();
}

void EagleEnemy::pickWanderTarget() {
    const float px = targetPosition().x;
    const float r = aimReach();
    targetX = randomRange(px - r, px + r);
}

void EagleEnemy::Move() {
    GameObject& self = gameObject();
    Vec2 pos = self.position();
    // Left behind: somewhere near the chicken again.
    if (std::fabs(pos.x - targetPosition().x) > kLeash) pickWanderTarget();
    faceLeft(targetX < pos.x);
    const float gap = std::fabs(targetX - pos.x);
    // The step shrinks with the gap but not below the gap of 2: at enemySpeed 1 and a 0.02 s step,
    // a gap of 6 moves 0.12 and a gap of 0.5 still moves 0.04.
    pos.x = moveTowards(pos.x, targetX, std::max(gap, kSlowestGap) * enemySpeed * stepSeconds());
    self.setPosition(pos);
    if (gap <= kArriveWithin) {
        // Back in Idle, the eagle waits for CheckState's next turn to send it off again.
        state = EnemyState::Idle;
        if (havingRock) Attack();
        playState(kIdleState);
    }
}

void EagleEnemy::Attack() {
    if (state == EnemyState::Die) return;
    GameObject* rock = rockObj.get();
    if (!rock) return;
    // It falls from where it hangs, on its own.
    rock->setParent(nullptr, /*keepWorld=*/true);
    rock->setActive(true);
    // The simulated body is what EaglesRock::isFalling reads, so contacts count from here on.
    if (auto* body = rock->getComponent<Rigidbody2D>()) body->setSimulated(true);
}

Task EagleEnemy::ReroadRockDelay() {
    for (;;) {
        if (isDead()) co_return;
        double wait = kFirstRockSeconds;
        if (firstRock)
            firstRock = false;
        else
            wait = randomRange(kRockCheckMinSeconds, kRockCheckMaxSeconds);
        co_await WaitSeconds{wait};
        // The dive runs as a sequence of its own, so this loop goes straight on to its next wait.
        if (!havingRock) runSequence(AttackReload());
    }
}

Task EagleEnemy::AttackReload() {
    if (state == EnemyState::Die) co_return;
    GameObject* self = &gameObject();
    const float half = reloadRockDelay * 0.5f;
    state = EnemyState::Chase;
    diving_ = true;
    setTouchable(false);
    playState(kDownState);
    playSound(Game::sounds().Audio_Eagle_Crying);
    tweens::moveBy(self, {0.0f, -kDiveDepth}, half);
    // With reloadRockDelay 1 each half moves for 0.5 s and waits 0.6 s, so the dive takes 1.2 s.
    co_await WaitSeconds{kDiveSettleSeconds + half};

    havingRock = true;
    if (GameObject* rock = rockObj.get()) rock->setActive(true);
    playState(kIdleRockState);
    tweens::moveBy(self, {0.0f, kDiveDepth}, half);
    co_await WaitSeconds{kDiveSettleSeconds + half};

    diving_ = false;
    // A death during the dive must stay a death, so Idle is not put back over it.
    if (state != EnemyState::Die) {
        setTouchable(true);
        state = EnemyState::Idle;
    }
}

void EagleEnemy::setTouchable(bool on) {
    if (Collider2D* c = box_.get()) c->setEnabled(on);
}

void EagleEnemy::onStomped() {
    Game::effect<Effect_EagleFeather>(gameObject().position());
}

const std::string& EagleEnemy::deathSound() const { return Game::sounds().Audio_Eagle_Die; }

}  // namespace hl
