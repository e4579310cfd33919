/*
 * Runs a stage from loading to leaving. awake freezes time and collects the player and the sound
 * sources, start reads the saved lives and party and selects the stage, and playBegins releases
 * time when the start screen has faded, or at once if there is none. From then on update drives
 * the countdown, while other code calls in for sounds, camera shake, zoom and fades. Leaving goes
 * through SceneReset, ChapterAgain or GoToTitle, which empty the pools; the last two first store
 * the restart point with StageReset.
 */
#include "flow/GameManager.h"

#include <algorithm>

#include "flow/ADs.h"
#include "flow/CameraZoomOut.h"
#include "flow/ChapterInfo.h"
#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/prefs/Preferences.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerController.h"

namespace hl {

namespace {

// The zoom used when no zoom area is active; it is not a lower limit, see zoomTargetSize.
constexpr float kDefaultZoom = 5.0f;
constexpr int kChapterLives = 9;

void setTimeScale(float scale) { engine().clock().setTimeScale(scale); }

// Alpha of a canvas group, over real time.
TweenHandle fadeGroup(CanvasGroup* group, float alpha, float duration) {
    // setUpdate(true) is needed because the start screen fades while the time scale is 0: on
    // scaled time the fade would never end and playBegins would never be called.
    return tweens::propertyTo(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, duration).setUpdate(true);
}

TweenHandle fadeImage(Image* image, float alpha, float duration) {
    return tweens::propertyTo(image, &Image::alpha, &Image::setAlpha, alpha, duration).setUpdate(true);
}

}  // namespace

void GameManager::describe(TypeBuilder<GameManager>& t) {
    t.field("currentStage", &GameManager::currentStage)
        .field("isNeedTimer", &GameManager::isNeedTimer)
        .field("life", &GameManager::life)
        .field("isInfinityLife", &GameManager::isInfinityLife)
        .field("isDebug", &GameManager::isDebug)
        .field("gameStartScreen", &GameManager::gameStartScreen)
        .field("gameStartScreenChicken", &GameManager::gameStartScreenChicken)
        .field("stageName", &GameManager::stageName)
        .field("lifeCount", &GameManager::lifeCount)
        .runtimeField("isGameStart", &GameManager::isGameStart)
        .field("isBossStage", &GameManager::isBossStage)
        .field("isBossStart", &GameManager::isBossStart)
        .runtimeField("isCleared", &GameManager::isCleared)
        .field("player", &GameManager::player)
        .field("playerAnimObj", &GameManager::playerAnimObj)
        .field("bgAudioSource", &GameManager::bgAudioSource)
        .field("defaultBGMvolume", &GameManager::defaultBGMvolume)
        .field("chapters", &GameManager::chapters)
        .runtimeField("remainChickenIndex", &GameManager::remainChickenIndex)
        .runtimeField("tempLife", &GameManager::tempLife)
        .runtimeField("timer", &GameManager::timer)
        .runtimeField("timerScale", &GameManager::timerScale)
        .field("spawnContainer", &GameManager::spawnContainer)
        .field("cameraShakeSource", &GameManager::cameraShakeSource)
        .field("timerDefaultColor", &GameManager::timerDefaultColor)
        .field("bossBar", &GameManager::bossBar)
        .field("bossBarChicken", &GameManager::bossBarChicken)
        .field("bossBarTuto", &GameManager::bossBarTuto)
        .field("bossBarFill", &GameManager::bossBarFill)
        .field("todakBossAbilityTip", &GameManager::todakBossAbilityTip)
        .field("todakBossAbilityTipExit", &GameManager::todakBossAbilityTipExit)
        .field("fadeScreen", &GameManager::fadeScreen)
        .field("cameraLimitWall", &GameManager::cameraLimitWall)
        .field("timeOverUI", &GameManager::timeOverUI)
        .field("gameClearUI", &GameManager::gameClearUI)
        .field("savePointEffect", &GameManager::savePointEffect)
        .field("savePointEffectTxt", &GameManager::savePointEffectTxt)
        .field("lifeOverScreen", &GameManager::lifeOverScreen)
        .field("ADs", &GameManager::ADs)
        .runtimeField("targetTime", &GameManager::targetTime)
        .runtimeField("currentTime", &GameManager::currentTime)
        .runtimeField("isFinished", &GameManager::isFinished);
    t.operation("Timer", &GameManager::Timer)
        .operation("CameraZoomSet", &GameManager::CameraZoomSet)
        .operation("LifeOver", &GameManager::LifeOver)
        .operation("SceneReset", &GameManager::SceneReset)
        .operation("ChapterAgain", &GameManager::ChapterAgain)
        .operation("GoToTitle", &GameManager::GoToTitle)
        .operation("StageReset", &GameManager::StageReset)
        .operation("LoadRemainChicken", &GameManager::LoadRemainChicken)
        .operation("SaveRemainChicken", &GameManager::SaveRemainChicken)
        .operation("RemoveRemainChicken", &GameManager::RemoveRemainChicken)
        .operation("UserEarnedRewardFromaAD", &GameManager::UserEarnedRewardFromaAD)
        .operation("ShowSavedKeys", &GameManager::ShowSavedKeys);
}

void GameManager::awake() {
    // Set in awake so that the start methods of other components, such as the goal's, already find
    // the manager.
    Instance = this;
    setTimeScale(0.0f);  // the stage stays still until the start screen has gone

    // -1 means that the scene leaves the choice to the flow. This has to be settled before the
    // tutorial test below, which looks at the final id.
    if (currentStage == -1) currentStage = SceneController::targetMapId;
    if (currentStage == 0) {  // the tutorial
        isInfinityLife = true;
        isNeedTimer = false;
    }

    // The player prefab keeps its animated sprite to itself: find both when the scene did not say.
    Scene& scene = engine().scene();
    if (!player) player = scene.findObjectOfType<PlayerController>(true);
    if (!playerAnimObj) {
        if (auto* anim = scene.findObjectOfType<PlayerAnimation>(true)) playerAnimObj = &anim->gameObject();
    }

    AllSources.clear();
    BGMSources.clear();
    SFXSources.clear();
    // Every source of the stage, active or not: the ability slots are still
    // switched off here, and their sounds must follow the effects switch and
    // the pause like every other effect.
    for (AudioSource* source : scene.findObjectsOfType<AudioSource>(true)) {
        AllSources.emplace_back(source);
        if (source->outputGroup == "BGM") BGMSources.emplace_back(source);
        else if (source->outputGroup == "SFX") SFXSources.emplace_back(source);
    }
}

void GameManager::onDestroy() {
    // When scenes change, the next manager may already have put itself here; only the current one
    // may clear the pointer.
    if (Instance == this) Instance = nullptr;
}

void GameManager::start() {
    // The first tick comes one timerScale after this moment, not in the first frame.
    targetTime = static_cast<float>(engine().clock().time()) + timerScale;
    if (GameObject* anim = playerAnimObj.get()) playerSpr = anim->getComponent<SpriteRenderer>();

    // The stored count wins and the scene's own value is the fallback for a missing key; both
    // fields end up equal.
    tempLife = life = Preferences::secure().getInt(tempLifekey, life);
    if (UiText* count = lifeCount.get()) count->setText(isInfinityLife ? "∞" : std::to_string(tempLife));

    LoadRemainChicken();
    // Must come before play begins, since playBegins takes the music from the chapter chosen here.
    selectStage();

    if (Button* exit = todakBossAbilityTipExit.get()) exit->addListener([this] { closeAbilityTip(); });

    // A debug start skips the start screen and begins play within this call, before the camera
    // sequence has finished its wait.
    if (isDebug) {
        playBegins();
        return;
    }
    if (CanvasGroup* screen = gameStartScreen.get()) {
        screen->gameObject().setActive(true);
        // Two seconds of delay and two of fading, so play begins about four real seconds after the
        // start.
        fadeGroup(screen, 0.0f, 2.0f).setDelay(2.0f).onComplete([this] { playBegins(); });
    } else {
        playBegins();
    }
}

// Walks through all chapters without stopping at the match, because the other stages still have to
// be switched off. If two stages share the id, both are activated and the later one becomes
// current.
void GameManager::selectStage() {
    curStageInfo = nullptr;
    curChapterInfo.reset();
    for (const Ref<ChapterInfo>& chapterRef : chapters) {
        ChapterInfo* chapter = chapterRef.get();
        if (!chapter) continue;
        for (StageInfo& stage : chapter->stageInfos) {
            GameObject* root = stage.stage.get();
            if (!root) {
                // A stage without a root object is logged and passed over, so it cannot be chosen
                // even if its id matches.
                Log::warning("빈 스테이지 감지");
                continue;
            }
            if (stage.stageId != currentStage) {
                root->setActive(false);
                continue;
            }
            // This points into the chapter's own list, so stageInfos must not grow or shrink while
            // the stage runs.
            curStageInfo = &stage;
            curChapterInfo = chapter;
            root->setActive(true);
            if (GameObject* bg = stage.background.get()) bg->setActive(true);
            if (UiText* title = stageName.get()) title->setText("STAGE - " + stage.stageName);
            startSequence(CameraSetting(stage.virtualCamera.get()));
            timer = stage.stageTimer;
        }
    }
    if (!curStageInfo) Log::warning("no stage of the chapters has map id {}", currentStage);
}

void GameManager::playBegins() {
    if (!isDebug) {
        if (CanvasGroup* screen = gameStartScreen.get()) screen->gameObject().setActive(false);
    }
    // Ends the freeze that awake began.
    setTimeScale(1.0f);
    if (AudioSource* music = bgAudioSource.get()) {
        if (ChapterInfo* chapter = curChapterInfo.get()) music->setClip(chapter->chapterBGM);
        music->setVolume(defaultBGMvolume);
        music->play();
    }
    // CameraSetting tests this flag after its wait to decide whether to freeze time again.
    isGameStart = true;
    PlayerController* p = player.get();
    // The tip appears only when ability number 1 enters a boss stage; it accepts clicks at once,
    // while still fading in.
    if (p && p->abilityNumber == 1 && isBossStage) {
        if (CanvasGroup* tip = todakBossAbilityTip.get()) {
            fadeGroup(tip, 1.0f, 0.5f);
            tip->setInteractable(true);
            tip->setBlocksRaycasts(true);
        }
    }
}

void GameManager::closeAbilityTip() {
    CanvasGroup* tip = todakBossAbilityTip.get();
    if (!tip) return;
    fadeGroup(tip, 0.0f, 0.5f);
    // Input is cut at once rather than after the fade, so the vanishing tip takes no more clicks.
    tip->setInteractable(false);
    tip->setBlocksRaycasts(false);
}

void GameManager::update() {
    Image* chicken = gameStartScreenChicken.get();
    SpriteRenderer* spr = playerSpr.get();
    // The start screen's chicken copies the player's current animation frame; comparing first
    // avoids setting the same sprite in each frame.
    if (chicken && spr && chicken->sprite != spr->spriteName()) chicken->setSprite(spr->spriteName());

    if (isNeedTimer) {
        currentTime = static_cast<float>(engine().clock().time());
        if (currentTime > targetTime) Timer();
    } else {
        // Written in each frame, so it replaces the stageTimer that selectStage stored.
        timer = 999;
    }
}

void GameManager::Timer() {
    // The timer counts ticks, not seconds: 300 ticks at a timerScale of 0.5 last about 150
    // seconds. The next tick is measured from the current frame, so a late frame delays the
    // following ones instead of causing two ticks in a row.
    timer -= 1;
    targetTime = currentTime + timerScale;
    if (timer <= 0) {
        if (PlayerController* p = player.get()) p->TimeOver();
    }
}

void GameManager::SetAudio(AudioSource* aS, const std::string& clip, float volume, bool Looping) {
    if (!aS) return;
    // Volume 0 doubles as the mute mark. Passing 0 as volume therefore silences the source for
    // later calls too, until something else raises it.
    if (aS->volume == 0.0f) {  // silenced by the pause: dropped, not kept for later
        if (!clip.empty()) aS->reportDropped(clip);
        return;
    }
    // No clip empties the source: its clip ends with the change, while a
    // one-shot fired over it (the death cry over the wings) plays on.
    aS->setClip(clip);
    aS->setLoop(Looping);
    aS->setVolume(volume);
    if (clip.empty()) return;
    if (!aS->isPlaying()) aS->play();
}

void GameManager::SetAudioImmediate(AudioSource* aS, const std::string& clip, float volume, bool Looping) {
    if (!aS) return;
    if (aS->volume == 0.0f) {
        aS->reportDropped(clip);
        return;
    }
    // Loop flag and volume are written to the source itself and stay in force after the one-shot
    // has ended.
    aS->setLoop(Looping);
    aS->setVolume(volume);
    aS->playOneShot(clip);
}

void GameManager::CameraImpulse(float attack, float sustainTime, float decay, float force) {
    CameraImpulseSource* shake = cameraShakeSource.get();
    if (!shake) return;
    // The source is shared and keeps the last caller's envelope, so all three times are set before
    // the impulse is generated.
    shake->attackTime = attack;
    shake->sustainTime = sustainTime;
    shake->decayTime = decay;
    shake->GenerateImpulse(force);
}

FollowCamera* GameManager::currentCamera() const {
    return curStageInfo ? curStageInfo->virtualCamera.get() : nullptr;
}

// The widest active area wins: 7 and 6 give 7. A single area of 4 gives 4, not 5, because the
// default applies only when no area is left; areas that no longer exist are skipped.
float GameManager::zoomTargetSize() const {
    bool any = false;
    float size = kDefaultZoom;
    for (const Ref<CameraZoomOut>& area : zoomOuts) {
        CameraZoomOut* z = area.get();
        if (!z) continue;
        size = any ? std::max(size, z->zoomValue) : z->zoomValue;
        any = true;
    }
    return size;
}

void GameManager::CameraZoomSet() {
    FollowCamera* camera = currentCamera();
    if (!camera) return;
    // The target is read once, when the tween starts, so this has to be called again after
    // zoomOuts changes.
    tweens::fieldTo(camera, &FollowCamera::orthographicSize, zoomTargetSize(), 2.0f);
}

// Lets the camera jump to the player behind the start screen. Time runs for a moment with all
// damping at zero, so the camera settles without a visible glide, and then the freeze and the
// normal damping return.
Task GameManager::CameraSetting(FollowCamera* camera) {
    Ref<FollowCamera> ref(camera);
    if (!ref) co_return;
    if (PlayerController* p = player.get()) ref->setFollow(&p->gameObject());
    setTimeScale(1.0f);
    ref->setDamping(0.0f, 0.0f, 0.0f);
    ref->setConfinerDamping(0.0f);
    // Counted in real time, so the wait ends even if something else stops the clock meanwhile.
    co_await WaitRealSeconds{0.15};
    // A debug start has already begun play; freezing it again would stop the stage for good.
    if (!isGameStart) setTimeScale(0.0f);
    // The camera may have been destroyed during the wait, hence the second test through the Ref.
    if (!ref) co_return;
    ref->setDamping(1.0f, 1.0f, 1.0f);
    ref->setConfinerDamping(1.0f);
}

void GameManager::LifeOver() {
    PoolManager::ResetPool();
    SceneController::isSavePointChecked = false;
    if (PlayerController* p = player.get()) {
        // The death screen is hidden first so that it does not cover the screen that now fades in.
        if (Image* death = p->deathScreen.get()) death->gameObject().setActive(false);
        p->gameObject().setActive(false);
    }
    CanvasGroup* screen = lifeOverScreen.get();
    if (!screen) return;
    screen->gameObject().setActive(true);
    Ref<CanvasGroup> ref(screen);
    // setUpdate(false) overrides the real-time setting of fadeGroup, so this fade follows game
    // time. The buttons react only once it is complete, and the Ref covers a screen destroyed
    // before that.
    fadeGroup(screen, 1.0f, 0.5f).setUpdate(false).onComplete([ref] {
        if (!ref) return;
        ref->setInteractable(true);
        ref->setBlocksRaycasts(true);
    });
}

void GameManager::SceneReset() {
    PoolManager::ResetPool();
    engine().scenes().loadSceneAsync(engine().scenes().activeName());
}

// Stores a restart at the beginning of the chapter: in a chapter with stages 4, 5 and 6, stage 6
// stores map id 4. With infinite lives the count is written unchanged instead of being raised to
// 9. The lives are stored even when the stage has no chapter.
void GameManager::StageReset() {
    if (!isInfinityLife) tempLife = kChapterLives;
    Preferences::secure().setInt(tempLifekey, tempLife);
    ChapterInfo* chapter = curChapterInfo.get();
    if (!chapter || chapter->stageInfos.empty()) {
        Log::warning("StageReset: stage {} belongs to no chapter; the stored map id stays", currentStage);
        return;
    }
    Preferences::secure().setInt(SaveKeys::saveMapid, chapter->stageInfos.front().stageId);
}

void GameManager::ChapterAgain() {
    StageReset();
    // Has to follow StageReset, which writes the id read here. After the reload, awake takes
    // targetMapId over if the scene's currentStage is -1.
    SceneController::targetMapId = Preferences::secure().getInt(SaveKeys::saveMapid, 0);
    SceneReset();
}

void GameManager::GoToTitle() {
    StageReset();
    PoolManager::ResetPool();
    engine().scenes().loadScene("ChickenSelectScene");
}

void GameManager::FadeInOut(float inSec, float outSec, float waitTime, std::function<void()> whileFunc) {
    startSequence(Fade(inSec, outSec, waitTime, std::move(whileFunc)));
}

// Darkens the screen, runs whileFunc halfway through waitTime while the picture is covered, and
// then clears it. With a waitTime of 1 the call comes 0.5 real seconds after full darkness.
// Without a fade screen the waits and the call still take place.
Task GameManager::Fade(float inSec, float outSec, float waitTime, std::function<void()> whileFunc) {
    Image* fade = fadeScreen.get();
    if (fade) {
        fade->gameObject().setActive(true);
        fadeImage(fade, 1.0f, inSec).onComplete([this] { isFinished = true; });
        co_await WaitUntil{[this] { return isFinished; }};
    }
    // The tween raises this flag to wake the sequence; it is lowered here so that the next fade
    // waits for its own tween.
    isFinished = false;
    co_await WaitRealSeconds{waitTime * 0.5};
    if (whileFunc) whileFunc();
    co_await WaitRealSeconds{waitTime * 0.5};
    // Fetched again because the screen may have gone during the waits or through whileFunc.
    if (Image* image = fadeScreen.get()) {
        Ref<Image> ref(image);
        fadeImage(image, 0.0f, outSec).onComplete([ref] {
            if (ref) ref->gameObject().setActive(false);
        });
    }
}

void GameManager::LoadRemainChicken() { remainChickenIndex = SaveKeys::readPartyList(); }

void GameManager::SaveRemainChicken() {
    Preferences::secure().setString(remainChickenKey, SaveKeys::formatPartyList(remainChickenIndex));
}

// An index that is not in the party leaves the list as it is, but is still recorded as
// targetDieChicken. The save comes last so that the stored list matches the shortened one.
void GameManager::RemoveRemainChicken(int index) {
    auto it = std::find(remainChickenIndex.begin(), remainChickenIndex.end(), index);
    if (it != remainChickenIndex.end()) remainChickenIndex.erase(it);
    SceneController::targetDieChicken = index;
    SaveRemainChicken();
}

void GameManager::UserEarnedRewardFromaAD() { Preferences::secure().setInt(tempLifekey, 0); }

void GameManager::ShowSavedKeys() {
    SecureStore& store = Preferences::secure();
    // A missing key prints its fallback, so a 9 for the lives can mean either a stored 9 or
    // nothing stored.
    Log::info("inGame.tempLife : {} \ninGame.remainChicken : {} \ninGame.saveMapid : {} \nnewbie : {} \n"
              "inGame.saveCurrentChickenIndex : {}",
              store.getInt(SaveKeys::tempLife, 9), store.getString(SaveKeys::remainChicken, SaveKeys::fullParty),
              store.getInt(SaveKeys::saveMapid, 0), store.getBool(SaveKeys::newbie, true) ? "True" : "False",
              store.getInt(SaveKeys::saveCurrentChickenIndex, -1));
}

bool GameManager::startScreenVisible() const {
    CanvasGroup* screen = gameStartScreen.get();
    // A fading screen counts as visible until its alpha reaches 0; being active is not enough by
    // itself.
    return screen && screen->gameObject().activeInHierarchy() && screen->alpha > 0.0f;
}

bool GameManager::lifeOverVisible() const {
    CanvasGroup* screen = lifeOverScreen.get();
    return screen && screen->gameObject().activeInHierarchy() && screen->alpha > 0.0f;
}

}  // namespace hl
