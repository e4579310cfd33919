#include "bosses/BatBoss.h"

#include <algorithm>
#include <array>

#include "flow/Effect_Tooth.h"
#include "flow/Game.h"
#include "flow/GameManager.h"
#include "flow/ParticleManager.h"
#include "flow/SoundDatas.h"
#include "platform/anim/Animator.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/motion/Tweens.h"
#include "platform/view/ScreenGlitch.h"
#include "player/PlayerController.h"
#include "player/PlayerState.h"
#include "stage/traps/StalactiteTrap.h"

namespace hl {

namespace {

// Every warning of the bat blinks between the platform's yellow and red.
constexpr Color kWarnFrom{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr Color kWarnTo{1.0f, 0.0f, 0.0f, 1.0f};

void anchorWarning(Vec2 centre, Vec2 size, float shown, float blink, float sign) {
    ParticleManager::CreateWarningAnchorBox(centre, size, shown, kWarnFrom, kWarnTo, blink, sign);
}

void posWarning(Vec2 at, Vec2 size, float shown, float blink, float sign) {
    ParticleManager::CreateWarningPosBox(at, size, shown, kWarnFrom, kWarnTo, blink, sign);
}

void glitch(bool on) {
    if (ScreenGlitch* g = ScreenGlitch::instance()) {
        g->colorIntensity = on ? 0.1f : 0.0f;
        g->flipIntensity = on ? 0.194f : 0.0f;
        g->intensity = on ? 0.194f : 0.0f;
    }
}

}  // namespace

void BatBoss::describe(TypeBuilder<BatBoss>& t) {
    t.field("soundEffectAnimator", &BatBoss::soundEffectAnimator)
        .field("playerTeleportPoint", &BatBoss::playerTeleportPoint)
        .field("cameraTeleportPoint", &BatBoss::cameraTeleportPoint)
        .field("WallLeft", &BatBoss::WallLeft)
        .field("WallRight", &BatBoss::WallRight)
        .field("beforeBG", &BatBoss::beforeBG)
        .field("afterBG", &BatBoss::afterBG)
        .field("defaultTimer", &BatBoss::defaultTimer)
        .field("batBody", &BatBoss::batBody)
        .field("swingReach", &BatBoss::swingReach)
        .field("stalactiteTrapTemplate", &BatBoss::stalactiteTrapTemplate)
        .field("bats", &BatBoss::bats)
        .runtimeField("animator", &BatBoss::animator)
        .runtimeField("currentPattern", &BatBoss::currentPattern)
        .runtimeField("currentTimer", &BatBoss::currentTimer)
        .runtimeField("patternReady", &BatBoss::patternReady)
        .runtimeField("completedCycles", &BatBoss::completedCycles)
        .runtimeField("reversals", &BatBoss::reversals)
        .runtimeField("playing", &BatBoss::playing)
        .runtimeField("bitesAimed", &BatBoss::bitesAimed)
        .runtimeField("biteAim", &BatBoss::biteAim)
        .operation("LeftMove", &BatBoss::LeftMove)
        .operation("RightMove", &BatBoss::RightMove)
        .operation("RemoveSwingCount", &BatBoss::RemoveSwingCount)
        .operation("Warning_Default_Event", &BatBoss::Warning_Default_Event)
        .operation("Warning_Reverse_Event", &BatBoss::Warning_Reverse_Event)
        .operation("Bat_WingSound", &BatBoss::Bat_WingSound);
}

void BatBoss::awake() {
    animator.reset(gameObject().getComponent<Animator>());
    cameraStop = true;
}

void BatBoss::update() {
    // The bat's bar is its clock: time survived, not the way come.
    GameManager* gm = Game::manager();
    PlayerController* player = Game::player();
    if (gm && gm->isBossStart && player && !isCleared) {
        if (player->playerState == PlayerState::DEAD) return;
        if (currentTimer < defaultTimer)
            currentTimer = std::min(defaultTimer, currentTimer + static_cast<float>(engine().clock().delta()));
        else
            BossClear();
    }
    showBar(defaultTimer > 0.0f ? currentTimer / defaultTimer : 1.0f, false);
}

void BatBoss::BossStart() {
    cameraStop = false;
    startSequence(cycle());
}

Vec2 BatBoss::cameraPosition() const {
    GameObject* cam = engine().scene().find("Main Camera");
    return cam ? cam->position() : gameObject().position();
}

Vec2 BatBoss::spawn() const { return spawnPoint ? spawnPoint->position() : gameObject().position(); }

Task BatBoss::cycle() {
    for (;;) {
        co_await WaitUntil{[this] { return patternReady; }};
        patternReady = false;
        playing = -1;
        co_await WaitSeconds{kPatternPause};
        GameManager* gm = Game::manager();
        if (!gm || !gm->isBossStart || isCleared) co_return;
        const bool later = cycle_.completedCycles() > 0;  // read before this pattern counts a cycle
        const int p = cycle_.next(nextPatternCancel);
        currentPattern = cycle_.current();
        completedCycles = cycle_.completedCycles();
        playing = p;
        switch (p) {
            case PatternCycle::kSkipped: patternReady = true; break;
            case 0:
                if (later) startSequence(reverseControls());
                startSequence(swings());
                break;
            case 1: startSequence(stalactiteRain()); break;
            case 2:
                if (later) startSequence(reverseControls());
                startSequence(bites());
                break;
            case 3:
                startSequence(reverseControls());
                patternReady = true;
                break;
            default: startSequence(dives()); break;
        }
    }
}

// --- pattern 1: swings, led by the clip
void BatBoss::swingWarning(float x) {
    swingCount_ = animator ? animator->getInteger("SwingCount") : swingCount_;
    if (swingCount_ > 0) {
        anchorWarning({x, -5.0f}, {952.0f, 790.0f}, 0.5f, 0.2f, 200.0f);
        return;
    }
    tweens::moveBy(&gameObject(), {0.0f, 2.0f}, 0.5f);
    if (animator) animator->play("Bat_Idle");
    patternReady = true;
}

Task BatBoss::swings() {
    tweens::moveBy(&gameObject(), {0.0f, -2.0f}, 0.5f);
    anchorWarning({-476.0f, -5.0f}, {952.0f, 790.0f}, 2.0f, 0.2f, 200.0f);
    co_await WaitSeconds{2.0};
    swingCount_ = kSwings;
    if (animator) {
        animator->play("Bat_Pattern1");
        animator->setInteger("SwingCount", kSwings);
    } else {
        patternReady = true;  // no clip to lead the swings
    }
}

void BatBoss::LeftMove() {
    if (batBody) tweens::moveLocalX(batBody.get(), -swingReach, kSwingSeconds).setLoops(2, LoopType::Yoyo);
}

void BatBoss::RightMove() {
    if (batBody) tweens::moveLocalX(batBody.get(), swingReach, kSwingSeconds).setLoops(2, LoopType::Yoyo);
}

void BatBoss::RemoveSwingCount() {
    if (animator) animator->setInteger("SwingCount", animator->getInteger("SwingCount") - 1);
    --swingCount_;
    Game::playSound(Game::sounds().Audio_BossBatSwing, 1.0f);
}

void BatBoss::Warning_Default_Event() { swingWarning(-476.0f); }
void BatBoss::Warning_Reverse_Event() { swingWarning(476.0f); }
void BatBoss::Bat_WingSound() { Game::playSound(Game::sounds().Audio_BossBatWing, 1.0f); }

// --- pattern 2: stalactite rain
Task BatBoss::stalactiteRain() {
    tweens::moveBy(&gameObject(), {0.0f, 6.0f}, 1.5f);
    co_await WaitSeconds{2.0};
    Event_CameraBigForce();
    for (int wave = 0; wave < kStalactiteWaves; ++wave) {
        for (int i = 0; i < kStalactitesPerWave; ++i) {
            const Vec2 cam = cameraPosition();
            const int g = engine().random().range(1, 3);
            const float x = engine().random().range(cam.x - kStalactiteSpread, cam.x + kStalactiteSpread);
            if (GameObject* tpl = stalactiteTrapTemplate.get()) {
                GameObject* copy = engine().instantiate(*tpl, {x, cam.y + kStalactiteHeight}, nullptr);
                if (copy) {
                    copy->setActive(true);
                    posWarning({x, 4.0f}, {100.0f, 900.0f}, 0.5f, 0.2f, 100.0f);
                    if (auto* trap = copy->getComponent<StalactiteTrap>()) trap->Init(static_cast<float>(g), true);
                }
            }
            co_await WaitSeconds{0.1};
        }
        co_await WaitSeconds{1.0};
    }
    co_await WaitSeconds{2.0};
    tweens::moveBy(&gameObject(), {0.0f, -6.0f}, 1.5f);
    patternReady = true;
}

// --- pattern 3: bites
Task BatBoss::follow() {
    while (!patternReady) {
        if (GameObject* p = Game::playerObject()) {
            const Vec2 at = gameObject().position();
            const float k = std::clamp(static_cast<float>(engine().clock().delta()) * kFollowRate, 0.0f, 1.0f);
            gameObject().setPosition({at.x + (p->position().x - at.x) * k, at.y});
        }
        co_await NextFrame{};
    }
}

Task BatBoss::bites() {
    startSequence(follow());
    co_await WaitSeconds{3.0};
    for (int fast = 0; fast < 2; ++fast) {
        const float shown = fast ? 0.1f : 0.3f;
        const double after = fast ? 0.1 : 0.5;
        for (int i = 0; i < kBites; ++i) {
            GameObject* p = Game::playerObject();
            const Vec2 aim = p ? p->position() : gameObject().position();
            biteAim = aim;
            ++bitesAimed;
            posWarning(aim, {100.0f, 100.0f}, shown, fast ? 0.08f : 0.08f, 75.0f);
            co_await WaitSeconds{shown};
            Game::effect<Effect_Tooth>(aim);
            Game::playSound(Game::sounds().Audio_BossBatBite, 1.0f);
            co_await WaitSeconds{after};
        }
    }
    const Vec2 s = spawn();
    tweens::moveTo(&gameObject(), {s.x, s.y + kRestHeight}, 1.0f);
    patternReady = true;
}

// --- pattern 4: the scream that swaps left and right
Task BatBoss::reverseControls() {
    if (soundEffectAnimator) soundEffectAnimator->play("BatSoundEffect_Trigger");
    if (PlayerController* p = Game::player()) p->reverseKey = true;
    glitch(true);
    Game::playSound(Game::sounds().Audio_BossBatScream, 1.0f);
    ++reversals;
    co_await WaitSeconds{kReverseSeconds};
    --reversals;
    // The first scream to end gives the controls back, even while a later one runs.
    if (PlayerController* p = Game::player()) p->reverseKey = false;
    glitch(false);
}

// --- pattern 5: dives in three columns
Task BatBoss::dives() {
    tweens::moveBy(&gameObject(), {0.0f, 6.0f}, 1.5f);
    co_await WaitSeconds{2.0};
    if (animator) animator->play("Bat_Pattern5");
    for (Ref<GameObject>& bat : bats)
        if (bat) bat->setActive(true);
    for (int dive = 0; dive < 3; ++dive) {
        const float cx = cameraPosition().x;
        std::array<float, 3> columns{cx - kDiveColumn, cx, cx + kDiveColumn};
        int left = 3;
        for (Ref<GameObject>& bat : bats) {
            if (left == 0) break;
            const int pick = engine().random().range(0, left);
            if (bat) bat->setPosition({columns[static_cast<std::size_t>(pick)], gameObject().position().y});
            std::swap(columns[static_cast<std::size_t>(pick)], columns[static_cast<std::size_t>(left - 1)]);
            --left;
        }
        anchorWarning({-680.0f, -3.8f}, {560.0f, 1080.0f}, 1.0f, 0.2f, 200.0f);
        anchorWarning({2.0f, -3.8f}, {705.0f, 1080.0f}, 1.0f, 0.2f, 200.0f);
        anchorWarning({675.0f, -3.8f}, {560.0f, 1080.0f}, 1.0f, 0.2f, 200.0f);
        co_await WaitSeconds{2.0};
        tweens::moveBy(&gameObject(), {0.0f, -6.0f}, 1.0f);
        Game::playSound(Game::sounds().Audio_Bat, 1.0f);
        co_await WaitSeconds{2.0};
        Ref<BatBoss> self(this);
        tweens::moveBy(&gameObject(), {0.0f, -20.0f}, 1.5f).onComplete([self] {
            if (!self) return;
            const Vec2 s = self->spawn();
            self->gameObject().setPosition({s.x, s.y + kDiveTop});
        });
        co_await WaitSeconds{2.5};
    }
    if (animator) animator->play("Bat_Idle");
    // The body comes back to the boss; the two diving companions leave.
    for (std::size_t i = 0; i < bats.size(); ++i)
        if (GameObject* bat = bats[i].get()) {
            if (i == 0)
                bat->setLocalPosition({0.0f, 0.0f});
            else
                bat->setActive(false);
        }
    const Vec2 s = spawn();
    tweens::moveTo(&gameObject(), {s.x, s.y + kRestHeight}, 1.0f);
    patternReady = true;
}

}  // namespace hl
