#pragma once
// Runs one attempt at one stage of "InGame": picks the stage from the
// chapters, holds play behind the start screen, counts the stage timer,
// keeps the spare lives and the party list, sorts the audio sources, drives
// the follow camera's zoom and shake, fades around scene changes and shows
// the life-over screen. One per "InGame" scene, reached through Instance; the
// scene reloads for every attempt.
#include <functional>
#include <string>
#include <vector>

#include "flow/StageInfo.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class PlayerController;
class ChapterInfo;
class CanvasGroup;
class Image;
class UiText;
class RectTransform;
class Button;
class AudioSource;
class SpriteRenderer;
class FollowCamera;
class CameraImpulseSource;
class CameraZoomOut;
class ADs;

class GameManager : public Component {
public:
    static inline GameManager* Instance = nullptr;

    int currentStage = -1;  // -1: play SceneController::targetMapId
    bool isNeedTimer = true;
    int life = 5;
    bool isInfinityLife = false;
    bool isDebug = false;
    Ref<CanvasGroup> gameStartScreen;
    Ref<Image> gameStartScreenChicken;
    Ref<UiText> stageName;
    Ref<UiText> lifeCount;
    bool isGameStart = false;
    bool isBossStage = false;
    bool isBossStart = false;
    bool isCleared = false;
    Ref<PlayerController> player;
    Ref<GameObject> playerAnimObj;
    Ref<AudioSource> bgAudioSource;
    float defaultBGMvolume = 1.0f;
    Ref<SpriteRenderer> playerSpr;
    std::vector<Ref<ChapterInfo>> chapters;
    std::vector<int> remainChickenIndex{0, 1, 2, 3, 4};
    Ref<ChapterInfo> curChapterInfo;
    StageInfo* curStageInfo = nullptr;  // inside curChapterInfo's stageInfos
    std::string tempLifekey = "inGame.tempLife";
    std::string remainChickenKey = "inGame.remainChicken";
    int tempLife = 0;
    int timer = 0;
    float timerScale = 1.0f;
    Ref<GameObject> spawnContainer;  // parent of objects created during play
    std::vector<Ref<CameraZoomOut>> zoomOuts;
    std::vector<Ref<AudioSource>> AllSources;
    std::vector<Ref<AudioSource>> BGMSources;
    std::vector<Ref<AudioSource>> SFXSources;
    Ref<CameraImpulseSource> cameraShakeSource;
    Color timerDefaultColor = Color::white();
    Ref<CanvasGroup> bossBar;
    Ref<RectTransform> bossBarChicken;
    Ref<GameObject> bossBarTuto;
    Ref<RectTransform> bossBarFill;
    Ref<CanvasGroup> todakBossAbilityTip;
    Ref<Button> todakBossAbilityTipExit;
    Ref<Image> fadeScreen;
    Ref<GameObject> cameraLimitWall;
    Ref<RectTransform> timeOverUI;
    Ref<RectTransform> gameClearUI;
    Ref<GameObject> savePointEffect;
    Ref<GameObject> savePointEffectTxt;
    Ref<CanvasGroup> lifeOverScreen;
    Ref<hl::ADs> ADs;
    float targetTime = 1.0f;
    float currentTime = 0.0f;
    bool isFinished = false;

    static void describe(TypeBuilder<GameManager>& t);

    bool IsInfinityLife() const { return isInfinityLife; }
    void setIsInfinityLife(bool on) { isInfinityLife = on; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    // An engine shut down without its hooks (a second game in one process, tests)
    // destroys its objects without onDestroy: never leave Instance on a freed one.
    ~GameManager() override { if (Instance == this) Instance = nullptr; }

    // One timer unit ends; at 0 or below the player's time is over.
    void Timer();
    // Dropped when the source's volume is 0 (the pause menu silences sources that way).
    void SetAudio(AudioSource* aS, const std::string& clip, float volume, bool Looping);
    void SetAudioImmediate(AudioSource* aS, const std::string& clip, float volume, bool Looping);
    void CameraImpulse(float attack, float sustainTime, float decay, float force);
    // Zoom to the largest zoomValue of the areas the player is in, or 5.
    void CameraZoomSet();
    float zoomTargetSize() const;

    void LifeOver();
    void SceneReset();
    void ChapterAgain();
    void GoToTitle();
    void StageReset();
    void FadeInOut(float inSec, float outSec, float waitTime, std::function<void()> whileFunc = {});
    Task Fade(float inSec, float outSec, float waitTime, std::function<void()> whileFunc = {});

    void LoadRemainChicken();
    void SaveRemainChicken();
    void RemoveRemainChicken(int index);
    void UserEarnedRewardFromaAD();
    void ShowSavedKeys();

    // The stage's follow camera (of curStageInfo), or null.
    FollowCamera* currentCamera() const;
    // The start screen and the life-over screen as the player sees them.
    bool startScreenVisible() const;
    bool lifeOverVisible() const;

private:
    Task CameraSetting(FollowCamera* camera);
    void selectStage();
    void playBegins();
    void closeAbilityTip();
};

}  // namespace hl
