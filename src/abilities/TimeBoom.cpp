/*
 * Runs one bomb from being switched on to being put away, on an object that is kept and switched
 * off rather than destroyed. update() starts the blink once the power's animation is over; a
 * contact or a raised isAlreadyExplosion leads to Boom(), a fall to putAway(). Boom() collects
 * colliders through BlastReach and hands each object to breakTimeOf, which lets a TimeBombTarget
 * act first and otherwise fades the sprite with tweens that go on after the bomb is off. onEnable
 * clears the flags, so each use starts afresh.
 */
#include "abilities/TimeBoom.h"

#include <algorithm>
#include <set>

#include "abilities/Ability_TimeBomb.h"
#include "abilities/BossPatternSkip.h"
#include "abilities/TimeBombTarget.h"
#include "flow/GameManager.h"
#include "flow/GameTags.h"
#include "platform/anim/Animator.h"
#include "platform/body/CircleCollider2D.h"
#include "platform/body/Collider2D.h"
#include "platform/body/Physics2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/sound/AudioSource.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {

void TimeBoom::describe(TypeBuilder<TimeBoom>& t) {
    t.field("ability", &TimeBoom::ability)
        .field("explosionEffect", &TimeBoom::explosionEffect)
        .field("sATimeBoom", &TimeBoom::sATimeBoom)
        .field("tileMap", &TimeBoom::tileMap)
        .field("defaultEffectCool", &TimeBoom::defaultEffectCool)
        .runtimeField("effectCool", &TimeBoom::effectCool)
        .runtimeField("coolStart", &TimeBoom::coolStart)
        .runtimeField("isAlreadyExplosion", &TimeBoom::isAlreadyExplosion)
        .field("animator", &TimeBoom::animator)
        .field("spriteRenderer", &TimeBoom::spriteRenderer)
        .field("defaultSprite", &TimeBoom::defaultSprite)
        .field("warningEffect", &TimeBoom::warningEffect)
        .field("explosionRadius", &TimeBoom::explosionRadius)
        .field("SFXSpeaker", &TimeBoom::SFXSpeaker)
        .field("SFXSpeaker2", &TimeBoom::SFXSpeaker2)
        .field("Audio_TimeBomb", &TimeBoom::Audio_TimeBomb)
        .field("Audio_BombTimer", &TimeBoom::Audio_BombTimer)
        .runtimeField("explosionCount", &TimeBoom::explosionCount);
    t.operation("Boom", &TimeBoom::Boom);
}

void TimeBoom::onEnable() {
    if (Animator* a = animator.get()) a->setEnabled(true);
    coolStart = false;
    isAlreadyExplosion = false;
}

void TimeBoom::update() {
    if (isAlreadyExplosion) {
        Boom();
        return;
    }
    // coolStart lets only one blink sequence start per use. The pause is set back to its default
    // here because ShowEffect shortens effectCool itself as it runs.
    if (Ability_TimeBomb* power = sATimeBoom.get(); power && !power->isAnimationPlaying && !coolStart) {
        coolStart = true;
        effectCool = defaultEffectCool;
        startSequence(ShowEffect());
    }
    // A bomb that still has a parent is never put away for its height.
    if (!gameObject().parent() && gameObject().position().y < kFallenOutBelow) {
        Log::info("사라짐");
        putAway();
    }
}

void TimeBoom::onContactEnter(const ContactReport&) {
    // Only a bomb out of the hand goes off by touch, and only once.
    if (!gameObject().activeSelf() || gameObject().parent() == ability.get()) return;
    Boom();
    Log::info("폭발");
}

Task TimeBoom::ShowEffect() {
    while (true) {
        // The blink sets the sprite directly, so the animator stays off from here until onEnable
        // turns it on for the next use.
        if (Animator* a = animator.get()) a->setEnabled(false);
        co_await WaitSeconds{static_cast<double>(effectCool)};
        if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->setSprite(warningEffect);
        if (GameManager* gm = GameManager::Instance) gm->SetAudioImmediate(SFXSpeaker2.get(), Audio_BombTimer, 1.0f, false);
        co_await WaitSeconds{kFlashSeconds};
        if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->setSprite(defaultSprite);
        effectCool -= kBlinkQuickening;
        // From a pause of 1.0 the steps run 0.92, 0.84 and so on down to 0.12; the next would be
        // 0.04, under the floor, so it becomes 0.05. After that each subtraction goes negative and
        // is put back to 0.05, so the wait never reaches zero.
        if (effectCool < kBlinkFloor) effectCool = kBlinkFastest;
    }
}

// Back under the power, switched off: no body, no collider.
void TimeBoom::putAway() {
    GameObject& self = gameObject();
    if (GameObject* home = ability.get()) self.setParent(home, true);
    if (auto* body = self.getComponent<Rigidbody2D>()) {
        body->setVelocity({0.0f, 0.0f});
        body->setSimulated(false);
    }
    if (auto* circle = self.getComponent<CircleCollider2D>()) circle->setEnabled(false);
    self.setActive(false);
}

std::vector<Collider2D*> TimeBoom::BlastReach(Vec2 center, float radius) {
    std::vector<Collider2D*> reach = Physics2D::overlapCircleAll(center, radius);
    // The box is centred half its height above the blast so that its bottom edge lies on the
    // centre: a bomb at y 2 with radius 1 gets a box 2 wide from y 2 to y 1002.
    std::vector<Collider2D*> column =
        Physics2D::overlapBoxAll(center + Vec2{0.0f, kColumnReach * 0.5f}, {radius * 2.0f, kColumnReach}, 0.0f);
    // Colliders near the bomb lie in both shapes, so those the circle already found are skipped.
    for (Collider2D* c : column)
        if (std::find(reach.begin(), reach.end(), c) == reach.end()) reach.push_back(c);
    return reach;
}

void TimeBoom::Boom() {
    GameObject& self = gameObject();
    if (GameManager* gm = GameManager::Instance) gm->SetAudio(SFXSpeaker.get(), Audio_TimeBomb, 1.0f, false);
    Vec2 at = self.position();
    isAlreadyExplosion = false;
    // Being back under the power also makes onContactEnter ignore further contacts, as it refuses
    // a bomb whose parent is `ability`.
    if (GameObject* home = ability.get()) self.setParent(home, true);
    if (auto* body = self.getComponent<Rigidbody2D>()) {
        body->setVelocity({0.0f, 0.0f});
        body->setSimulated(false);
    }
    if (auto* circle = self.getComponent<CircleCollider2D>()) circle->setEnabled(false);

    if (GameObject* blast = explosionEffect.get()) {
        // A blast still showing starts over here.
        if (blast->activeSelf()) blast->setActive(false);
        // The order off, place, on matters for a TimeBoomEffect: its onDisable zeroes the local
        // position, and its onEnable reads the position to place its visuals.
        blast->setPosition(at);
        blast->setActive(true);
    }

    // Keyed by object, not collider: something with two colliders in reach is broken once, so its
    // OnTimeBomb isn't called twice for one blast.
    std::set<GameObject*> broken;
    for (Collider2D* c : BlastReach(at, explosionRadius)) {
        GameObject& o = c->gameObject();
        if (broken.insert(&o).second) breakTimeOf(*c);
        Log::info("{}", o.tag());
    }
    ++explosionCount;
    self.setActive(false);
}

namespace {

TimeBombTarget* targetOf(GameObject& o) { return o.getComponent<TimeBombTarget>(); }

// The boss component may sit on the object that was hit or on its direct parent; higher ancestors
// aren't searched.
BossPatternSkip* bossOf(GameObject& o) {
    if (auto* boss = o.getComponent<BossPatternSkip>()) return boss;
    return o.parent() ? o.parent()->getComponent<BossPatternSkip>() : nullptr;
}

}  // namespace

void TimeBoom::breakTimeOf(Collider2D& collider) {
    GameObject& o = collider.gameObject();
    TimeBombTarget* target = targetOf(o);
    bool breakable = o.compareTag(tag::Deadable) || o.compareTag(tag::TrapTrigger) ||
                     o.layer() == engine().layers().index(layer::Enemy) || target;
    // The tile map is spared even if its tag or layer would make it breakable.
    if (breakable && &o != tileMap.get()) {
        Log::info("{}을 없앰", o.name());
        // A target that returns false falls through to the usual end below.
        if (target && target->OnTimeBomb()) return;
        if (auto* body = o.getComponent<Rigidbody2D>()) body->setSimulated(false);
        SpriteRenderer* sprite = o.getComponent<SpriteRenderer>();
        // With no sprite there is nothing to fade, so the object goes at once.
        if (!sprite) {
            o.setActive(false);
            return;
        }
        // The collider goes off now, while the sprite stays visible for about two more seconds.
        collider.setEnabled(false);
        // The object may be destroyed before the fade ends, so the callbacks hold Refs and test
        // them instead of keeping raw pointers. The first tween reaches opaque cyan, the second
        // takes only alpha from 1 to 0, and then the object is switched off.
        Ref<SpriteRenderer> safe(sprite);
        Ref<GameObject> gone(&o);
        tweens::fieldTo(sprite, &SpriteRenderer::color, Color{0.0f, 1.0f, 1.0f, 1.0f}, kTurnCyanSeconds)
            .onComplete([safe, gone] {
                if (!safe) return;
                tweens::fieldTo(safe.get(), &SpriteRenderer::color, Color{0.0f, 1.0f, 1.0f, 0.0f}, kFadeOutSeconds)
                    .onComplete([gone] {
                        if (gone) gone->setActive(false);
                    });
            });
        return;
    }
    // Only objects that weren't broken above get here, since each path through that branch
    // returns.
    if (o.compareTag(tag::Boss))
        if (BossPatternSkip* boss = bossOf(o)) boss->BossHitBoom();
}

}  // namespace hl
