/*
 * Measures a boss run by the chicken's x, shows it on the boss bar and ends the chapter once the
 * end x is reached. The path through a frame is update, showBar and then BossClear, whose
 * isCleared flag stops update from then on. A chasing boss such as the eagle adds chaseCamera to
 * its own update and calls driveBackgrounds when its encounter begins. The camera events work
 * through two pieces of shared state: cameraStop, which chaseCamera obeys, and backgroundMoves,
 * which must be filled, by data or by start, before layers can drift, stop or shake.
 */
#include "bosses/Boss.h"

#include <algorithm>

#include "abilities/BackgroundMove.h"
#include "flow/ChapterFlow.h"
#include "flow/Game.h"
#include "flow/GameManager.h"
#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/level/MapInstance.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/prefs/Preferences.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "player/PlayerState.h"

namespace hl {

void Boss::describe(TypeBuilder<Boss>& t) {
    t.field("startAndEnd", &Boss::startAndEnd)
        .field("spawnPoint", &Boss::spawnPoint)
        .field("backgroundMoves", &Boss::backgroundMoves)
        .field("runBackgroundSpeed", &Boss::runBackgroundSpeed)
        .field("frontWall", &Boss::frontWall)
        .field("bossBarRectStartAndEnd", &Boss::bossBarRectStartAndEnd)
        .runtimeField("cameraStop", &Boss::cameraStop)
        .runtimeField("nextPatternCancel", &Boss::nextPatternCancel)
        .runtimeField("isCleared", &Boss::isCleared)
        .runtimeField("barFill", &Boss::barFill)
        .operation("BossHitBoom", &Boss::BossHitBoom)
        .operation("Event_CameraForce", &Boss::Event_CameraForce)
        .operation("Event_CameraBigForce", &Boss::Event_CameraBigForce)
        .operation("Event_CameraStop", &Boss::Event_CameraStop)
        .operation("Event_CameraResume", &Boss::Event_CameraResume);
}

void Boss::start() {
    // Comes first because the checks for the tip return early, and the layers are needed on every
    // boss map.
    gatherBackgrounds();
    // The tip about the bar, for a player who meets the first boss run and
    // has never seen an ending.
    GameManager* gm = Game::manager();
    if (!gm || !gm->bossBarTuto) return;
    const auto& prefs = Preferences::secure();
    if (SceneController::targetMapId != kFirstBossMap || prefs.getInt(SaveKeys::bakSukEndingCount, 0) != 0 ||
        prefs.getInt(SaveKeys::otherEndingCount, 0) != 0)
        return;
    GameObject* tip = gm->bossBarTuto.get();
    tip->setActive(true);
    // The text stays for 10 s and fades over the next 3 s, so it is gone after 13 s; the tip
    // object itself stays active.
    if (auto* text = tip->getComponent<UiText>())
        tweens::propertyTo(text, &Graphic::alpha, &Graphic::setAlpha, 0.0f, kTipFadeSeconds)
            .setDelay(static_cast<float>(kTipDelaySeconds));
}

void Boss::update() {
    PlayerController* player = Game::player();
    if (!player || isCleared) return;
    const float end = startAndEnd.y;
    if (end <= 0.0f) return;  // a run without an end x has nothing to show
    // With an end x of 100, a chicken at x 25 gives 0.25. The run's start x plays no part in this.
    const float r = player->gameObject().position().x / end;
    showBar(r, true);
    if (r >= 1.0f) BossClear();
}

void Boss::showBar(float r, bool withChickenSprite) {
    // Stored before the manager is looked up, so the driver can report the fill even when there is
    // no bar to draw.
    barFill = r;
    GameManager* gm = Game::manager();
    if (!gm) return;
    if (RectTransform* fill = gm->bossBarFill.get()) fill->gameObject().setLocalScale({r, 1.0f});
    RectTransform* icon = gm->bossBarChicken.get();
    if (!icon) return;
    float w = 0.0f;
    if (gm->bossBar)
        if (auto* bar = gm->bossBar->gameObject().getComponent<RectTransform>()) w = bar->sizeDelta.x;
    const float a = bossBarRectStartAndEnd.x;
    const float b = bossBarRectStartAndEnd.y;
    // The icon travels from a to b, shifted left by half the bar's width. With a = 0, b = 1000, a
    // bar 800 wide and r = 0.25, its x is 0 + 250 - 400 = -150.
    icon->setAnchoredPosition({a + r * (b - a) - w / 2.0f, icon->anchoredPosition.y});
    if (!withChickenSprite) return;
    // The icon shows the chicken as it looks at this moment.
    auto* image = icon->gameObject().getComponent<Image>();
    const SpriteRenderer* look = gm->playerSpr.get();
    if (image && look) image->sprite = look->sprite;
}

void Boss::BossClear() {
    if (isCleared) return;
    // Set before anything else so that update, and a second call while the fade runs, find the
    // clear already begun.
    isCleared = true;
    GameManager* gm = Game::manager();
    engine().clock().setTimeScale(0.0f);
    if (!gm) return;
    // Time now stands still, so the fade has to run on unscaled time or the music would hold its
    // volume.
    if (AudioSource* music = gm->bgAudioSource.get()) tweens::volumeTo(music, 0.0f, kClearMusicFade).setUpdate(true);
    // Read now and captured by value: the callback runs after the fade and need not reach for the
    // player again. Without a player it is 0.
    const int played = gm->player ? gm->player->abilityNumber : 0;
    gm->FadeInOut(kClearFadeIn, 0.0f, kClearFadeWait, [played] {
        // The map id moves on and the pools are reset before EndChapter runs, so whatever that
        // call starts already finds the next map as the target.
        SceneController::targetMapId += 1;
        PoolManager::ResetPool();
        ChapterFlow::EndChapter(played);
    });
}

void Boss::Event_CameraForce() {
    if (GameManager* gm = Game::manager()) gm->CameraImpulse(0.0f, 0.5f, 0.0f, 3.0f);
    shakeBackgrounds(0.5f, kLayerShake);
}

void Boss::Event_CameraBigForce() {
    if (GameManager* gm = Game::manager()) gm->CameraImpulse(0.0f, 1.25f, 0.0f, 10.0f);
    shakeBackgrounds(1.25f, kLayerBigShake);
}

void Boss::Event_CameraStop() {
    cameraStop = true;
    setBackgroundDrift(false);
}

void Boss::Event_CameraResume() {
    // Releasing the flag lets chaseCamera scroll on from where the camera stands; it does not jump
    // to make up for the time it was held.
    cameraStop = false;
    setBackgroundDrift(true);
}

void Boss::gatherBackgrounds() {
    // Layers listed in data win. Otherwise the nearest object with a MapInstance, starting from
    // the boss itself and going up, supplies them; with no such object the list stays empty and
    // the layer methods do nothing.
    if (!backgroundMoves.empty()) return;
    // A boss placed from a map drives every background layer of that map.
    GameObject* map = &gameObject();
    while (map && !map->getComponent<MapInstance>()) map = map->parent();
    if (!map) return;
    for (BackgroundMove* layer : map->getComponentsInChildren<BackgroundMove>(true))
        backgroundMoves.push_back({Ref<BackgroundMove>(layer), runBackgroundSpeed});
}

void Boss::driveBackgrounds(bool followPlayer) {
    for (BackgroundSpeed& entry : backgroundMoves)
        if (BackgroundMove* layer = entry.backgroundMove.get()) {
            layer->SpeedChange(entry.speed);
            layer->PlayerFollow(followPlayer);
        }
}

void Boss::setBackgroundDrift(bool running) {
    for (BackgroundSpeed& entry : backgroundMoves)
        if (BackgroundMove* layer = entry.backgroundMove.get()) {
            // The entry keeps its run speed while the layer is stopped, which is how a resume
            // finds it again: a layer at 1.0 goes to 0 and back to 1.0.
            layer->autoMoveDefault = running ? entry.speed : 0.0f;
            layer->autoMoveCurrent = layer->autoMoveDefault;
        }
}

void Boss::shakeBackgrounds(float seconds, float strength) {
    // The picture of a layer sits on a child of the layer's object, which the
    // camera's parallax leaves alone: that is what shakes.
    for (BackgroundSpeed& entry : backgroundMoves) {
        BackgroundMove* layer = entry.backgroundMove.get();
        if (!layer) continue;
        // A layer without a separate picture is shaken as a whole.
        GameObject* picture = layer->BGImg ? &layer->BGImg->gameObject() : &layer->gameObject();
        tweens::shakePosition(picture, seconds, strength, kLayerShakeVibrato, kLayerShakeRandomness, false, true);
    }
}

Vec2 Boss::followCameraPosition() const {
    GameManager* gm = Game::manager();
    FollowCamera* cam = gm ? gm->currentCamera() : nullptr;
    return cam ? cam->gameObject().position() : gameObject().position();
}

void Boss::chaseCamera(float cameraSpeed) {
    GameManager* gm = Game::manager();
    FollowCamera* cam = gm ? gm->currentCamera() : nullptr;
    if (!cam) return;
    PlayerController* player = Game::player();
    GameObject& view = cam->gameObject();
    Vec2 at = view.position();
    // A missing player counts as dead, so the view holds still.
    const bool dead = !player || player->playerState == PlayerState::DEAD;
    if (!cameraStop && !dead && at.x < startAndEnd.y) {
        // Scaled by the frame's time: a speed of 5 over 0.02 s moves the view 0.1 units. The end x
        // is tested before the step, so the last step may carry the view slightly past it.
        at.x += cameraSpeed * static_cast<float>(engine().clock().delta());
        view.setPosition(at);
    }
    // The walls stand just outside the view, as tall as the stage.
    const float reach = kChaseViewHalfWidth + kChaseWallHalfWidth;
    // The walls are placed on each call, even when the view did not move. With reach 9 + 0.5 = 9.5
    // and the view at x 20, this wall's centre is at 10.5 and its inner face at 11, the view's
    // left edge.
    if (GameObject* wall = gm->cameraLimitWall.get()) wall->setPosition({at.x - reach, at.y});
    // The front wall waits for isBossStart, which BossAppear sets at the end of the appearance.
    if (GameObject* wall = frontWall.get(); wall && gm->isBossStart) {
        wall->setActive(true);
        wall->setPosition({at.x + reach, at.y});
    }
}

}  // namespace hl
