#include "bosses/DokSuRiBoss.h"

#include <algorithm>
#include <cmath>

#include "bosses/BossEagleRock.h"
#include "flow/Effect_StoneFrag.h"
#include "flow/Game.h"
#include "flow/GameManager.h"
#include "flow/ParticleManager.h"
#include "flow/SoundDatas.h"
#include "platform/anim/Animator.h"
#include "platform/body/Collider2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "player/PlayerState.h"

namespace hl {

namespace {

// Every warning of the eagle blinks between the platform's yellow and red,
// see-through: its boxes cover a third of the view or more, and the chicken
// has to be seen under them.
constexpr float kWarnAlpha = 0.55f;
constexpr Color kWarnFrom{1.0f, 0.92156863f, 0.015686275f, kWarnAlpha};
constexpr Color kWarnTo{1.0f, 0.0f, 0.0f, kWarnAlpha};
constexpr float kWarnBlink = 0.1f;
constexpr float kWarnSign = 150.0f;

// The warnings, on the canvas (centre, size): the eagle's own third of the
// view on the left, the third ahead on the right, the sky and the ground
// ahead that the swoop sweeps.
constexpr Vec2 kLeftThird{-615.0f, 115.0f}, kThirdSize{690.0f, 850.0f};
constexpr Vec2 kRightThird{615.0f, 115.0f};
constexpr Vec2 kSky{0.0f, 270.0f}, kSkySize{1920.0f, 540.0f};
constexpr Vec2 kGroundAhead{255.0f, -154.0f}, kGroundAheadSize{893.0f, 309.0f};
// Where the thrown rock leaves the talons, on the canvas.
constexpr Vec2 kRockStart{-350.0f, -100.0f};

// The swoop: up over the view, across, down to the ground ahead of the
// chicken and back along it to the middle, then home over the top. Offsets
// from the eagle's place (which keeps screenX from the camera).
constexpr float kHigh = 4.6f;
// The swoop's run along the ground stops this far right of the view's middle,
// leaving a strip between it and the eagle's place for the chicken.
constexpr float kSweepEnd = 0.6f;

}  // namespace

void DokSuRiBoss::describe(TypeBuilder<DokSuRiBoss>& t) {
    t.field("cameraSpeed", &DokSuRiBoss::cameraSpeed)
        .field("body", &DokSuRiBoss::body)
        .field("rock", &DokSuRiBoss::rock)
        .field("pattern2Poss", &DokSuRiBoss::pattern2Poss)
        .field("screenX", &DokSuRiBoss::screenX)
        .runtimeField("animator", &DokSuRiBoss::animator)
        .runtimeField("currentPattern", &DokSuRiBoss::currentPattern)
        .runtimeField("pattern2Idx", &DokSuRiBoss::pattern2Idx)
        .runtimeField("isPattern2", &DokSuRiBoss::isPattern2)
        .runtimeField("isPattern2Playing", &DokSuRiBoss::isPattern2Playing)
        .runtimeField("flightOffset", &DokSuRiBoss::flightOffset)
        .runtimeField("playing", &DokSuRiBoss::playing)
        .runtimeField("completedCycles", &DokSuRiBoss::completedCycles)
        .operation("PatternReady", &DokSuRiBoss::PatternReady)
        .operation("Pattern1", &DokSuRiBoss::Pattern1)
        .operation("Pattern3", &DokSuRiBoss::Pattern3)
        .operation("Pattern1Rock", &DokSuRiBoss::Pattern1Rock)
        .operation("BreakGround", &DokSuRiBoss::BreakGround)
        .operation("SwoopFlight", &DokSuRiBoss::SwoopFlight)
        .operation("SmashFlight", &DokSuRiBoss::SmashFlight)
        .operation("Eagle_AmbeintSound", &DokSuRiBoss::Eagle_AmbeintSound)
        .operation("Eagle_ShoutSound", &DokSuRiBoss::Eagle_ShoutSound);
}

void DokSuRiBoss::awake() {
    animator.reset(gameObject().getComponent<Animator>());
    cameraStop = true;
    // The body can neither be touched nor touch until the encounter begins.
    if (body)
        if (auto* c = body->getComponent<Collider2D>()) c->setEnabled(false);
}

void DokSuRiBoss::start() {
    Boss::start();
    // The appearance has just shown the eagle: it swoops in to its place.
    if (animator) animator->play("DokSuRi_Appear");
}

Vec2 DokSuRiBoss::cameraPosition() const {
    GameObject* cam = engine().scene().find("Main Camera");
    return cam ? cam->position() : gameObject().position();
}

void DokSuRiBoss::keepPlace() {
    // The eagle keeps its place in the view; the appearance sets its height.
    if (!placed_) {
        homeY_ = gameObject().position().y;
        placed_ = true;
    }
    const Vec2 cam = followCameraPosition();
    gameObject().setPosition({cam.x + screenX + flightOffset.x, homeY_ + flightOffset.y});
}

void DokSuRiBoss::update() {
    Boss::update();
    if (isCleared) return;
    keepPlace();
    if (pattern2Idx < kBreaks && pattern2Idx < static_cast<int>(pattern2Poss.size()) && !isPattern2Playing &&
        CheckPattern2())
        startSequence(Pattern2());
    chaseCamera(cameraSpeed);
}

void DokSuRiBoss::BossStart() {
    cameraStop = false;
    if (body)
        if (auto* c = body->getComponent<Collider2D>()) c->setEnabled(true);
    if (animator) animator->play("DokSuRi_Idle");
    startSequence(cycle());
    driveBackgrounds(true);
}

void DokSuRiBoss::warn(Vec2 centre, Vec2 size, float shown) {
    ParticleManager::CreateWarningAnchorBox(centre, size, shown, kWarnFrom, kWarnTo, kWarnBlink, kWarnSign);
}

void DokSuRiBoss::PatternReady() {
    if (animator) animator->play("DokSuRi_PatternReady");
}

void DokSuRiBoss::Pattern1() {
    // One rock at a time: while the last still lies out, it swoops instead.
    const bool rockOut = rock && rock->activeSelf();
    if (animator) animator->play(rockOut ? "DokSuRi_Pattern3" : "DokSuRi_Pattern1");
}

void DokSuRiBoss::Pattern3() {
    if (animator) animator->play("DokSuRi_Pattern3");
}

bool DokSuRiBoss::CheckPattern2() {
    if (isPattern2Playing) return false;
    if (pattern2Idx < 0 || pattern2Idx >= static_cast<int>(pattern2Poss.size())) return false;
    GameObject* marker = pattern2Poss[static_cast<std::size_t>(pattern2Idx)].get();
    if (!marker) return false;
    const float d = std::fabs(marker->position().x - cameraPosition().x);
    if (d <= kBreakHere) return true;
    if (d <= kBreakNear) isPattern2 = true;
    return false;
}

Task DokSuRiBoss::Pattern2() {
    isPattern2Playing = true;
    playing = 2;
    Event_CameraStop();
    PatternReady();
    warn(kRightThird, kThirdSize, 1.0f);
    co_await WaitSeconds{1.0};
    if (animator) animator->play("DokSuRi_Pattern2");
    co_await WaitSeconds{2.0};
    warn(kLeftThird, kThirdSize, 1.0f);
    co_await WaitSeconds{1.0};
    isPattern2 = false;
    isPattern2Playing = false;
    playing = 0;
}

void DokSuRiBoss::BreakGround() {
    if (pattern2Idx < 0 || pattern2Idx >= static_cast<int>(pattern2Poss.size())) return;
    if (GameObject* marker = pattern2Poss[static_cast<std::size_t>(pattern2Idx)].get()) {
        Game::effect<Effect_StoneFrag>({marker->position().x + kBreakFragOffset, marker->position().y});
        marker->setActive(false);
    }
    ++pattern2Idx;
    Event_CameraBigForce();
}

Task DokSuRiBoss::cycle() {
    for (;;) {
        co_await WaitSeconds{kCheckSeconds};
        if (isPattern2) continue;
        co_await WaitSeconds{kPatternPause};
        GameManager* gm = Game::manager();
        if (!gm || !gm->isBossStart || isCleared) co_return;
        const int a = currentPattern + 1;
        currentPattern = a;
        if (nextPatternCancel) {
            Log::info("패턴 캔슬됨");
            nextPatternCancel = false;
            if (a == 2) {
                currentPattern = 0;
                ++completedCycles;
            }
            continue;
        }
        if (isPattern2) {  // a break came near meanwhile: this attack waits for after it
            currentPattern = a - 1;
            continue;
        }
        playing = a == 1 ? 1 : 3;
        PatternReady();
        co_await WaitSeconds{kWindUpSeconds};
        if (a == 1) {
            warn(kLeftThird, kThirdSize, 1.0f);
            Event_CameraStop();
            co_await WaitSeconds{1.0};
            Event_CameraResume();
            Pattern1();
            co_await WaitSeconds{2.0};
        } else if (a == 2) {
            warn(kSky, kSkySize, 3.0f);
            warn(kGroundAhead, kGroundAheadSize, 3.0f);
            Event_CameraStop();
            co_await WaitSeconds{4.0};
            Pattern3();
            currentPattern = 0;
            ++completedCycles;
            co_await WaitSeconds{2.0};
            warn(kLeftThird, kThirdSize, 1.0f);
            co_await WaitSeconds{1.0};
        }
        if (!isPattern2Playing) playing = 0;
    }
}

void DokSuRiBoss::Pattern1Rock() {
    GameObject* r = rock.get();
    PlayerController* player = Game::player();
    if (!r) return;
    const Vec2 cam = cameraPosition();
    r->setPosition({cam.x + kRockStart.x / kCanvasPerUnit, cam.y + kRockStart.y / kCanvasPerUnit});
    r->setRotation(0.0f);
    r->setActive(true);
    if (auto* rb = r->getComponent<Rigidbody2D>()) {
        rb->setVelocity({0.0f, 0.0f});
        rb->setAngularVelocity(0.0f);
        const float gap = player ? std::fabs(gameObject().position().x - player->gameObject().position().x) : 0.0f;
        rb->addImpulse({0.0f, kThrowUp});
        rb->addImpulse({std::max(gap * kThrowReach, kThrowLeast), 0.0f});
    }
}

Task DokSuRiBoss::fly(std::vector<Leg> legs) {
    const int mine = ++flight_;
    SpriteRenderer* look = gameObject().getComponent<SpriteRenderer>();
    for (const Leg& leg : legs) {
        const Vec2 from = flightOffset;
        if (look && std::fabs(leg.to.x - from.x) > 0.01f) look->flipX = leg.to.x < from.x;
        double t = 0.0;
        while (t < leg.seconds) {
            co_await NextFrame{};
            if (mine != flight_ || isCleared) co_return;
            t += engine().clock().delta();
            const float k = static_cast<float>(std::min(1.0, t / leg.seconds));
            const float e = k * k * (3.0f - 2.0f * k);  // eased in and out
            flightOffset = {from.x + (leg.to.x - from.x) * e, from.y + (leg.to.y - from.y) * e};
        }
        flightOffset = leg.to;
    }
    if (look) look->flipX = false;
}

void DokSuRiBoss::SwoopFlight() {
    // Over the top and across, down ahead of the chicken, back along the
    // ground to the middle of the view, then home over the top.
    const float across = -screenX * 2.0f;
    startSequence(fly({{{2.0f, kHigh}, 0.4f},
                       {{across, kHigh}, 0.5f},
                       {{across - 0.5f, 0.0f}, 0.3f},
                       {{-screenX + kSweepEnd, 0.0f}, 0.6f},
                       {{-screenX + kSweepEnd, kHigh}, 0.4f},
                       {{0.0f, kHigh}, 0.5f},
                       {{0.0f, 0.0f}, 0.3f}}));
}

void DokSuRiBoss::SmashFlight() {
    // Over to the ground piece right of the view's middle, down on it, and home.
    const float piece = -screenX + kBreakFragOffset;
    startSequence(fly({{{1.0f, kHigh}, 0.5f},
                       {{piece, kHigh}, 0.6f},
                       {{piece, -0.3f}, 0.25f},
                       {{piece, -0.3f}, 0.2f},
                       {{piece, kHigh}, 0.4f},
                       {{0.0f, kHigh}, 0.6f},
                       {{0.0f, 0.0f}, 0.4f}}));
}

void DokSuRiBoss::Eagle_AmbeintSound() { Game::playSound(Game::sounds().Audio_BossEagleAmbient, 1.0f); }

void DokSuRiBoss::Eagle_ShoutSound() { Game::playSound(Game::sounds().Audio_BossEagleShout, 1.0f); }

}  // namespace hl
