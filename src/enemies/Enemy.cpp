/*
 * Carries an enemy through its life: appearance, wandering, touches, death and revival. Contacts
 * and triggers lead to touchedByPlayer, which ends in Stomp or in the chicken's GameOver, while a
 * pit leads to FallOut. The state, isDie and isAppearing fields are shared by these paths and by
 * the sequences, which look at them on each turn and end themselves once the enemy is dead. Reset
 * must clear the death before it starts sequences again, or they would end at once.
 */
#include "enemies/Enemy.h"

#include <limits>

#include "flow/Game.h"
#include "flow/GameTags.h"
#include "flow/SoundDatas.h"
#include "platform/anim/Animator.h"
#include "platform/body/Physics2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "player/PlayerState.h"

namespace hl {

const char* toString(EnemyState state) {
    switch (state) {
        case EnemyState::Idle: return "Idle";
        case EnemyState::Walk: return "Walk";
        case EnemyState::Chase: return "Chase";
        case EnemyState::Die: return "Die";
    }
    // Reached only by a value outside the four states.
    return "?";
}

void Enemy::describe(TypeBuilder<Enemy>& t) {
    t.field("spriteRenderer", &Enemy::spriteRenderer)
        .field("animator", &Enemy::animator)
        .field("rb", &Enemy::rb)
        .runtimeField("state", &Enemy::state)
        .field("target", &Enemy::target)
        .runtimeField("isDie", &Enemy::isDie)
        .runtimeField("isFutureDead", &Enemy::isFutureDead)
        .runtimeField("isAppearing", &Enemy::isAppearing);
    t.operation("Reset", &Enemy::Reset);
}

// Fills only the empty references, so parts already set are kept and awake and CreateReset may
// both call it, in either order.
void Enemy::takeParts() {
    GameObject& self = gameObject();
    if (!spriteRenderer) spriteRenderer = self.getComponent<SpriteRenderer>();
    if (!animator) animator = self.getComponent<Animator>();
    if (!rb) rb = self.getComponent<Rigidbody2D>();
}

void Enemy::awake() { takeParts(); }

void Enemy::start() {
    // Taken before the sequences start, because they measure their distance to it.
    if (!target) target = Game::playerObject();
    startSequences();
}

Vec2 Enemy::targetPosition() const {
    if (GameObject* t = target.get()) return t->position();
    if (GameObject* p = Game::playerObject()) return p->position();
    return gameObject().position();
}

float Enemy::distanceToTarget() const {
    // With no chicken, targetPosition gives the enemy's own place, and the distance would come out
    // as 0, as near as can be. Infinity makes checks such as the one in PlaySFX fail instead.
    if (!target && !Game::playerObject()) return std::numeric_limits<float>::infinity();
    return Vec2::distance(gameObject().position(), targetPosition());
}

// --- touches

void Enemy::onContactEnter(const ContactReport& report) {
    if (!report.otherObject) return;
    const std::string& tag = report.otherTag();
    if (tag == tag::Ground) {
        // A dead body that was still falling comes to rest where it lands.
        if (isDie && landsWhenDead() && bodyIsOn()) {
            // The bodyIsOn test above lets this happen once per landing, since the next line
            // switches the body off.
            onDeadBodyLanded();
            setBody(false);
        }
        return;
    }
    // A kind answers the chicken either here or in onTriggerEnter, never in both, so one touch is
    // not counted twice.
    if (touchesByTrigger() || tag != tag::Player) return;
    if (auto* player = report.otherObject->getComponentInParent<PlayerController>()) touchedByPlayer(*player);
}

void Enemy::onTriggerEnter(const ContactReport& report) {
    // Asked before touchesByTrigger, so that kinds which meet the chicken by solid contact fall
    // into pits too.
    if (report.otherObject && report.otherTag() == tag::Fallingable) {
        FallOut();
        return;
    }
    if (!touchesByTrigger() || !report.otherObject || report.otherTag() != tag::Player) return;
    if (auto* player = report.otherObject->getComponentInParent<PlayerController>()) touchedByPlayer(*player);
}

void Enemy::touchedByPlayer(PlayerController& player) {
    if (isAppearing) return;
    if (ignoresDeadPlayer() && player.playerState != PlayerState::NORMAL) return;
    if (isDead() && touchedWhileDead()) return;
    // Only the height decides, not the direction of the touch: a chicken at 1.8 over an enemy at
    // 1.5 is 0.3 above and stomps, while one at 1.6 is 0.1 above and dies.
    const float above = player.gameObject().position().y - gameObject().position().y;
    if (above > kStompAbove && canBeStomped())
        Stomp(player);
    else
        player.GameOver();
}

void Enemy::Stomp(PlayerController& player) {
    // The velocity is replaced, not added to: a chicken falling at 8 leaves at 5 upwards, with its
    // sideways speed gone.
    if (Rigidbody2D* body = player.rb.get()) body->setVelocity(kStompBounce);
    // A kind that answers false keeps its body and falls on; onContactEnter switches it off at the
    // landing.
    if (bodyOffAtStomp()) setBody(false);
    state = EnemyState::Die;
    isDie = true;
    playState(kDeathState);
    onStomped();
    playSound(Game::sounds().Audio_BlockItem);
    playSound(deathSound());
    // Killed in the rehearsal: the end of the future brings it back.
    if (isInFuture()) isFutureDead = true;
}

void Enemy::FallOut() {
    // Down a pit the enemy leaves the stage, as the chicken does: dead, its
    // sequences stopped and its object switched off, so it neither falls on
    // for ever nor goes on chasing from below the ground. It stays gone even
    // inside the future: the revival stands an enemy up where it fell, and a
    // pit has nothing to stand on.
    state = EnemyState::Die;
    isDie = true;
    // Without this mark Reset returns early, which is what keeps the enemy gone.
    isFutureDead = false;
    stopEnemySequences();
    setBody(false);
    gameObject().setActive(false);
}

// --- revival and appearance

void Enemy::Reset() {
    // A living enemy has nothing to undo: reviving it again would only start
    // a second copy of its sequences.
    if (!isFutureDead || !isDead()) return;
    setBody(true);
    // Both halves of isDead have to be cleared, the state here and isDie below.
    state = EnemyState::Idle;
    isDie = false;
    onRevived();
    playState(revivedIdleState());
    // The old sequences may still wait for their next turn; they would go on
    // beside the new ones.
    stopEnemySequences();
    startRevivedSequences();
}

void Enemy::CreateReset(ItemBlockType type) {
    takeParts();
    GameObject* self = &gameObject();
    isAppearing = true;
    setBody(false);
    // Tweens still running on the object would pull against the scale and position set below.
    tweens::killAll(self);
    if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->color = Color::white().withAlpha(0.0f);
    self->setLocalScale({0.0f, 0.0f});
    const float rise = type == ItemBlockType::BLOCK ? kRiseOutOfBlock : kRiseOutOfBrick;
    TweenHandle fade;
    // The fade doubles as the clock of the appearance: the rise and the growth last the same 0.5
    // s, and its completion calls appeared.
    if (SpriteRenderer* sprite = spriteRenderer.get())
        fade = tweens::fieldTo(sprite, &SpriteRenderer::color, Color::white(), kAppearSeconds);
    if (!fade.isActive()) {
        // Nothing to play it with (no picture or no tweens): out at once.
        self->setPosition(self->position() + Vec2{0.0f, rise});
        if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->color = Color::white();
        appeared();
        return;
    }
    tweens::moveBy(self, {0.0f, rise}, kAppearSeconds);
    tweens::scaleTo(self, 1.0f, kAppearSeconds);
    // The callback holds a Ref and asks it again, as the enemy may be gone before the fade ends.
    Ref<Enemy> me(this);
    fade.onComplete([me] {
        if (Enemy* e = me.get()) e->appeared();
    });
}

void Enemy::appeared() {
    // Needed when no tween ran, because CreateReset has set the scale to zero.
    gameObject().setLocalScale({1.0f, 1.0f});
    isAppearing = false;
    setBody(true);
    onAppeared();
}

// --- sequences

void Enemy::runSequence(Task task) { sequences_.push_back(startSequence(std::move(task))); }

void Enemy::stopEnemySequences() {
    for (SequenceHandle h : sequences_) stopSequence(h);
    // Emptied so that a later stop deals only with sequences started since.
    sequences_.clear();
}

double Enemy::wanderPauseSeconds() { return static_cast<double>(randomRange(1, 3)); }

Task Enemy::CheckState() {
    for (;;) {
        if (isDead()) co_return;
        // Only a standing enemy is sent off; a walking one is left alone until its own step
        // returns it to Idle. The pause runs on meanwhile: with a pause of 2 s, an enemy that
        // arrives after 0.5 s stands for the other 1.5 s.
        if (state == EnemyState::Idle && !isAppearing) {
            state = EnemyState::Walk;
            playState(wanderState());
            pickWanderTarget();
        }
        co_await WaitSeconds{wanderPauseSeconds()};
    }
}

Task Enemy::PlaySFX() {
    for (;;) {
        if (isDead()) co_return;
        if (distanceToTarget() <= kAmbientReach) {
            const SoundDatas& sounds = Game::sounds();
            playSound(randomRange(0, 2) == 0 ? sounds.Audio_Cat_Meow : sounds.Audio_Cat_Purring);
        }
        // The upper end is exclusive, so 14 + 1 lets a pause of 14 s come up.
        co_await WaitSeconds{static_cast<double>(randomRange(kAmbientPauseMin, kAmbientPauseMax + 1))};
    }
}

// --- small helpers

void Enemy::setBody(bool on) {
    if (Rigidbody2D* body = rb.get()) body->setSimulated(on);
}

bool Enemy::bodyIsOn() const {
    const Rigidbody2D* body = rb.get();
    return body && body->simulated;
}

void Enemy::playState(std::string_view name) {
    Animator* a = animator.get();
    if (!a || a->isInState(name)) return;
    a->play(name);
}

void Enemy::playSound(const std::string& clip) {
    if (!clip.empty()) Game::playSound(clip, kSoundVolume);
}

bool Enemy::groundInCircle(Vec2 center, float radius) {
    // The probes know ground by its layer, while onContactEnter knows it by its tag, so a ground
    // object needs both.
    return Physics2D::overlapCircle(center, radius, Physics2D::mask({layer::Ground})) != nullptr;
}

bool Enemy::groundInBox(Vec2 center, Vec2 size) {
    return Physics2D::overlapBox(center, size, 0.0f, Physics2D::mask({layer::Ground})) != nullptr;
}

float Enemy::stepSeconds() const { return static_cast<float>(engine().clock().delta()); }

int Enemy::randomRange(int minInclusive, int maxExclusive) {
    return engine().random().range(minInclusive, maxExclusive);
}

float Enemy::randomRange(float minInclusive, float maxInclusive) {
    return engine().random().range(minInclusive, maxInclusive);
}

void Enemy::faceLeft(bool left) {
    if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->flipX = left;
}

bool Enemy::facingLeft() const {
    const SpriteRenderer* sprite = spriteRenderer.get();
    return sprite && sprite->flipX;
}

}  // namespace hl
