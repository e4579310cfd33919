/*
 * Lets the player choose a destination while the game runs slowly, then moves the chicken there.
 * SlowTime() and StartClockOverlay() set up the aim; TryDestination() tests a candidate and stores
 * an accepted one in teleportPos, which ShowTeleport() draws and Jump() later uses. ResetPlayer()
 * ends the aim and restores normal time. The countdown and key steering run on real time, because
 * the game clock is scaled meanwhile.
 */
#include "abilities/TeleportAbility.h"

#include <algorithm>
#include <cmath>

#include "flow/GameManager.h"
#include "flow/GameTags.h"
#include "flow/StageInfo.h"
#include "platform/anim/Animator.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/body/Physics2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"
#include "player/PlayerState.h"

namespace hl {

void TeleportAbility::describe(TypeBuilder<TeleportAbility>& t) {
    t.field("player", &TeleportAbility::player)
        .field("playerPos", &TeleportAbility::playerPos)
        .field("teleportPosObj", &TeleportAbility::teleportPosObj)
        .field("teleportPosFinalPoint", &TeleportAbility::teleportPosFinalPoint)
        .field("teleportLine", &TeleportAbility::teleportLine)
        .runtimeField("teleportWayPoints", &TeleportAbility::teleportWayPoints)
        .field("teleportRange", &TeleportAbility::teleportRange)
        .runtimeField("teleportRangePos", &TeleportAbility::teleportRangePos)
        .field("teleportPosObjTrans", &TeleportAbility::teleportPosObjTrans)
        .field("timeSlow", &TeleportAbility::timeSlow)
        .field("minusTimeForS", &TeleportAbility::minusTimeForS)
        .runtimeField("teleportPos", &TeleportAbility::teleportPos)
        .field("teleportRangeSpr", &TeleportAbility::teleportRangeSpr)
        .field("playerAudioSource", &TeleportAbility::playerAudioSource)
        .field("Audio_teleport", &TeleportAbility::Audio_teleport)
        .field("teleportEffect", &TeleportAbility::teleportEffect)
        .field("worldPieces", &TeleportAbility::worldPieces)
        .runtimeField("isDestinationRefused", &TeleportAbility::isDestinationRefused);
    t.operation("ResetPlayer", &TeleportAbility::ResetPlayer)
        .operation("ShowTeleport", &TeleportAbility::ShowTeleport);
}

// ---------------------------------------------------------------- set-up

PlayerController* TeleportAbility::chicken() const {
    if (GameObject* p = player.get())
        if (auto* controller = p->getComponent<PlayerController>()) return controller;
    return gameObject().getComponentInParent<PlayerController>();
}

// Fills only empty slots, so ResetPlayer() can call it again to pick up what was absent at awake()
// without replacing anything already set.
void TeleportAbility::findPieces() {
    PlayerController* p = chicken();
    if (!p)
        if (GameManager* gm = GameManager::Instance) p = gm->player.get();
    if (p) {
        if (!player) player = &p->gameObject();
        if (!playerPos) playerPos = &p->gameObject();
        if (!playerAudioSource) playerAudioSource = p->audioSource;
        // The music source belongs to the stage; the chicken is given it there.
        if (!bgAudioSource) bgAudioSource = p->bgAudioSource;
    }
    if (!bgAudioSource)
        if (GameManager* gm = GameManager::Instance) bgAudioSource = gm->bgAudioSource;
    // Without a separate object to move, the marker itself is moved.
    if (!teleportPosObjTrans) teleportPosObjTrans = teleportPosObj;
}

void TeleportAbility::awake() {
    Ability::awake();
    findPieces();
    // Children of the chicken are drawn where its body is between two physics
    // steps; the marker and the area must stay exactly where they are put.
    if (GameObject* pieces = worldPieces.get(); pieces && pieces->parent()) pieces->setParent(nullptr, true);
    ShowMarkers(false);
    // The shade starts fully clear, so the first FadeArea() has nothing to fade from but
    // transparency.
    if (SpriteRenderer* shade = teleportRangeSpr.get()) shade->color.a = 0.0f;
}

void TeleportAbility::onEnable() { AbilityEnable(); }

// Called every frame through PlaceAllowedArea(), so an area missing at first is picked up once the
// stage info has it.
void TeleportAbility::findRange() {
    if (teleportRange) return;
    GameManager* gm = GameManager::Instance;
    if (!gm || !gm->curStageInfo) return;
    teleportRange = gm->curStageInfo->teleportAbleRange;
    // The placed position is remembered because PlaceAllowedArea() moves the box itself in a boss
    // stage.
    if (BoxCollider2D* box = teleportRange.get()) teleportRangePos = box->gameObject().position();
}

float TeleportAbility::aimTimerScale() const {
    const float per = minusTimeForS * timeSlow;
    // A product of 4 gives one timer unit per 0.25 s of game time, which at quarter speed is one
    // real second. A product of 0 or less falls back to the normal rate instead of dividing by it.
    return per > 0.0f ? 1.0f / per : 1.0f;
}

Vec2 TeleportAbility::chickenPosition() const {
    if (GameObject* p = playerPos.get()) return p->position();
    return gameObject().position();
}

bool TeleportAbility::allowedArea(Rect& out) const {
    const BoxCollider2D* box = teleportRange.get();
    if (!box) return false;
    // The box as authored: its object's scale is not applied.
    const Vec2 c = box->offset + box->gameObject().position();
    // The rectangle is stored from its low corner: centre (2, 1) and size (8, 4) give x from -2 to
    // 6 and y from -1 to 3. When there is no box, out is left untouched.
    out = {c.x - box->size.x * 0.5f, c.y - box->size.y * 0.5f, box->size.x, box->size.y};
    return true;
}

// ---------------------------------------------------------------- canvas and world

namespace {

// An object named "Main Camera" wins if it carries a camera, then the first active and enabled
// one. Callers must handle null.
const Camera* mainCamera(const Scene& scene) {
    if (GameObject* main = scene.find("Main Camera"))
        if (const Camera* c = main->getComponent<Camera>()) return c;
    for (const Camera* c : scene.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace

float TeleportAbility::worldPerCanvasUnit() const {
    const Camera* cam = mainCamera(engine().scene());
    const float ortho = cam ? cam->orthographicSize : 5.0f;
    // The view is always 2 x orthographicSize high, and the canvas as high as the screen shows it.
    const Rect canvas = RectTransform::canvasRect();
    // Half-height 5 on a canvas 1000 units high gives 0.01 world units per canvas unit. A canvas
    // without height gives 0, and canvasToWorld() then returns the camera's position.
    return canvas.h > 0.0f ? 2.0f * ortho / canvas.h : 0.0f;
}

Vec2 TeleportAbility::canvasToWorld(Vec2 p) const {
    const Camera* cam = mainCamera(engine().scene());
    const Vec2 eye = cam ? cam->gameObject().position() : Vec2{};
    const Rect canvas = RectTransform::canvasRect();
    const Vec2 centre{canvas.x + canvas.w * 0.5f, canvas.y + canvas.h * 0.5f};
    // The canvas centre falls on the camera; at 0.01 per unit, a point 100 units right of it lies
    // 1 world unit right of the camera.
    return eye + (p - centre) * worldPerCanvasUnit();
}

// ---------------------------------------------------------------- aiming

void TeleportAbility::ShowMarkers(bool on) {
    for (GameObject* o : {teleportPosObj.get(), teleportPosFinalPoint.get()})
        if (o) o->setActive(on);
    if (LineRenderer* line = teleportLine.get()) line->gameObject().setActive(on);
}

void TeleportAbility::FadeArea(float alpha) {
    SpriteRenderer* shade = teleportRangeSpr.get();
    if (!shade) return;
    // A fade still running is ended first, or two tweens would write the same colour when the area
    // is shown and hidden quickly.
    tweens::killAll(&shade->gameObject());
    tweens::fieldTo(shade, &SpriteRenderer::color, Color{1.0f, 1.0f, 1.0f, alpha}, kAreaFadeSeconds);
}

void TeleportAbility::SlowTime() {
    PlayEnterSound();
    if (AudioSource* voice = playerAudioSource.get()) tweens::pitchTo(voice, kAimPitch, kPitchSeconds);
    EffectTrigger(kEnterTrigger);
    engine().clock().setTimeScale(aimTimeScale());
    // The stage timer counts game time, so the slowed clock would slow it too; the changed scale
    // makes up for that.
    if (GameManager* gm = GameManager::Instance) gm->timerScale = aimTimerScale();
}

void TeleportAbility::StartClockOverlay() {
    if (ParticleSystem* particles = abilityParticle.get()) {
        particles->gameObject().setActive(true);
        particles->play();
    }
    // The overlay comes in on real time: at a quarter speed it would take 8 s.
    ShowClockOverlay(kOverlayAlpha, true);
    GlitchOn();
    // A second loop would take its own seconds off currentTime, so an earlier one is stopped
    // first.
    stopSequence(clock_);
    clock_ = startSequence(clockLoop());
    setKeysSteer(true);
}

void TeleportAbility::setKeysSteer(bool on) {
    if (PlayerInput* input = PlayerInput::Instance) input->keysSteerPower = on;
}

Vec2 TeleportAbility::keyDirection() const {
    const PlayerInput* input = PlayerInput::Instance;
    if (!input) return {};
    Vec2 d = input->KeyAim;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Scaled to length 1 so a diagonal is no faster: (1, 1) becomes about (0.71, 0.71). No key
    // gives zero, which steerWithKeys() reads as no movement.
    return len > 0.0f ? d * (1.0f / len) : Vec2{};
}

Vec2 TeleportAbility::steerWithKeys(Vec2 from, float reach) const {
    const Vec2 d = keyDirection();
    if (d == Vec2{} || reach <= 0.0f) return from;
    const float dt = static_cast<float>(engine().clock().realDelta());
    // Real time keeps the keys responsive on the slowed clock. Covering the full reach takes
    // kKeyAimSecondsAcross seconds.
    Vec2 to = from + d * (reach * dt / kKeyAimSecondsAcross);
    const float len = std::sqrt(to.x * to.x + to.y * to.y);
    // Past the reach the direction is kept and only the length is cut: with reach 100, (120, 90)
    // has length 150 and becomes (80, 60).
    if (len > reach) to = to * (reach / len);
    return to;
}

void TeleportAbility::matchLinePattern() {
    // One pattern repeat per line width, whatever the width.
    if (LineRenderer* line = teleportLine.get(); line && line->startWidth > 0.0f)
        line->tilesPerUnit = 1.0f / line->startWidth;
}

void TeleportAbility::TryDestination(Vec2 candidate) {
    isDestinationRefused = false;
    for (Collider2D* c : Physics2D::overlapCircleAll(candidate, kGroundTestRadius))
        if (c && c->gameObject().compareTag(tag::Ground)) {
            isDestinationRefused = true;
            break;
        }
    if (isDestinationRefused) {
        // A refused candidate leaves teleportPos at the last accepted one; redrawing still lets
        // the line follow the chicken.
        ShowTeleport();
        return;
    }
    // Held inside the area after the ground test: a held destination is not tested again.
    Rect area;
    if (allowedArea(area)) {
        candidate.x = std::clamp(candidate.x, area.x, area.x + area.w);
        candidate.y = std::clamp(candidate.y, area.y, area.y + area.h);
    }
    teleportPos = candidate;
    ShowTeleport();
    // The music keeps quiet from the first accepted destination until the chicken is back.
    if (AudioSource* music = bgAudioSource.get()) music->setVolume(0.0f);
    matchLinePattern();
}

void TeleportAbility::ShowTeleport() {
    if (GameObject* marker = teleportPosObjTrans.get()) marker->setPosition(teleportPos);
    if (GameObject* point = teleportPosFinalPoint.get())
        point->setPosition(teleportPosObjTrans ? teleportPosObjTrans->position() : teleportPos);
    teleportWayPoints = {gameObject().position(), teleportPos};
    if (LineRenderer* line = teleportLine.get()) {
        // The way points are world positions, so the line must not read them relative to its own
        // object.
        line->useWorldSpace = true;
        line->setPositions(teleportWayPoints);
    }
}

// ---------------------------------------------------------------- each frame

void TeleportAbility::update() {
    AbilityUpdate();
    if (isAbilityEnable) ClockOverlayStep();
    else if (ParticleSystem* particles = abilityParticle.get()) particles->stop();
    Using();
    PlaceAllowedArea();
    // ResetPlayer() clears isAbilityEnable, so this runs once per death and not on each frame
    // after it.
    if (isAbilityEnable && playerDead()) ResetPlayer();  // a death while aiming: no jump
}

void TeleportAbility::PlaceAllowedArea() {
    findRange();
    BoxCollider2D* box = teleportRange.get();
    if (!box) return;
    GameObject& area = box->gameObject();
    // In a boss run the stage scrolls past: the area goes with the camera.
    if (GameManager* gm = GameManager::Instance; gm && gm->isBossStage) {
        if (const Camera* cam = mainCamera(engine().scene())) area.setPosition(cam->gameObject().position());
    } else {
        area.setPosition(teleportRangePos);
    }
    if (SpriteRenderer* shade = teleportRangeSpr.get()) {
        Rect r;
        // The shade takes the same rectangle TryDestination() clamps to, so what the player sees
        // is the real limit. The box was checked above, so r is filled.
        allowedArea(r);
        shade->gameObject().setPosition({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        shade->size = {r.w, r.h};
    }
}

Task TeleportAbility::clockLoop() {
    // Real seconds: the hand turns at its own pace while the stage crawls.
    co_await WaitRealSeconds{1.0};
    for (;;) {
        if (!(currentTime > 0.0f && isAbilityEnable)) co_return;
        currentTime -= 1.0f;
        // Reaching 0 refills the count and does not end the aim: with a default of 3 it runs 3, 2,
        // 1, 3.
        if (currentTime <= 0.0f) currentTime = abilityDefaultTime;
        co_await WaitRealSeconds{1.0};
        // The aim may have ended during the wait, so this is checked again before another second
        // is taken.
        if (playerDead() || !isAbilityEnable) co_return;
    }
}

// ---------------------------------------------------------------- the end and the jump

void TeleportAbility::ResetPlayer() {
    StartCooldown();
    findPieces();
    if (GameObject* p = player.get()) {
        if (auto* body = p->getComponent<Rigidbody2D>()) body->setVelocity({0.0f, 0.0f});
        // The animator goes back to the game clock, so it slows and stops with the game again.
        if (PlayerController* controller = p->getComponent<PlayerController>())
            if (Animator* an = controller->an.get()) an->updateUnscaled = false;
    }
    engine().clock().setTimeScale(1.0f);
    if (GameManager* gm = GameManager::Instance) gm->timerScale = 1.0f;
    currentTime = abilityDefaultTime;
    tween.kill();
    HideClockOverlay(true);
    GlitchOff();
    isAbilityEnable = false;
    stopSequence(clock_);
    setKeysSteer(false);
    AbilityEnable();  // the power's own icon back on the button
    if (GameObject* marker = teleportPosObjTrans.get()) marker->setPosition({0.0f, 0.0f});
    ShowMarkers(false);
}

void TeleportAbility::burst(Vec2 at) {
    ParticleSystem* sparkles = teleportEffect.get();
    if (!sparkles) return;
    // One emitter serves both ends of the jump, so it is moved to the spot before it emits.
    sparkles->gameObject().setPosition(at);
    sparkles->emit(kEffectSparkles);
}

// Jump() checks playerPos before calling this, so there the fallback is never null.
GameObject* TeleportAbility::picture() const {
    if (PlayerController* p = chicken())
        if (GameObject* anim = p->playerAnimObj.get()) return anim;
    return playerPos.get();
}

void TeleportAbility::Jump() {
    GameObject* body = playerPos.get();
    if (!body) return;
    // The picture shrinks, not the body: a collider of no size would let the
    // chicken sink into what it stands on.
    GameObject* look = picture();
    burst(body->position());
    // The callback runs kJumpSeconds later, when any of these objects may be gone; a Ref can be
    // checked then, a plain pointer could not.
    Ref<GameObject> safeBody(body);
    Ref<GameObject> safeLook(look);
    Ref<TeleportAbility> self(this);
    // This half runs on the game clock, so a clock still at quarter speed would make it four times
    // as long.
    tweens::scaleTo(look, 0.0f, kJumpSeconds)
        .setEase(Ease::InOutBack)
        .onComplete([safeBody, safeLook, self] {
            GameObject* b = safeBody.get();
            TeleportAbility* me = self.get();
            if (!b || !me) return;
            // The destination is read now, not when the jump began, so teleportPos must stay
            // unchanged while the picture shrinks.
            b->setPosition(me->teleportPos);
            // It arrives at rest, whatever it picked up falling while it shrank.
            if (auto* rb = b->getComponent<Rigidbody2D>()) rb->setVelocity({0.0f, 0.0f});
            me->burst(me->teleportPos);
            // On real time: a landing on the goal stops the game clock, and the
            // chicken must still come back whole for its cheer.
            if (GameObject* l = safeLook.get())
                tweens::scaleTo(l, 1.0f, kJumpSeconds).setEase(Ease::InOutBack).setUpdate(true);
            me->PlayPresentSound();
            me->EffectTrigger(kExitTrigger);
            // Ends the silence that began with the first accepted destination.
            if (AudioSource* music = me->bgAudioSource.get())
                if (GameManager* gm = GameManager::Instance) music->setVolume(gm->defaultBGMvolume);
        });
    // The sound and the voice's return to normal pitch begin with the shrinking, not on arrival.
    if (GameManager* gm = GameManager::Instance) gm->SetAudio(audioClockSoundSource.get(), Audio_teleport, 1.0f, false);
    if (AudioSource* voice = playerAudioSource.get()) tweens::pitchTo(voice, 1.0f, kPitchSeconds);
}

}  // namespace hl
