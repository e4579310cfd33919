/*
 * Runs the loading screen and carries state from one scene to the next in static members.
 * LoadScene notes the target, empties the pools and opens "Loading"; there awake fills in the map
 * card and start launches the Loading sequence, which loads the target in the background and then
 * lets it take over. The static values stay until something writes them or resetStatics runs.
 */
#include "flow/SceneController.h"

#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace hl {

void SceneController::describe(TypeBuilder<SceneController>& t) {
    t.field("progressBar", &SceneController::progressBar)
        .runtimeField("loadingBarDefaultSize", &SceneController::loadingBarDefaultSize)
        .field("mapName", &SceneController::mapName)
        .field("mapImg", &SceneController::mapImg)
        .field("mapIconimg", &SceneController::mapIconimg)
        .field("mapData", &SceneController::mapData);
}

void SceneController::LoadScene(const std::string& sceneName) {
    // Stored first, because the sequence in the "Loading" scene reads its target from here.
    nextScene = sceneName;
    PoolManager::ResetPool();
    hl::engine().scenes().loadScene("Loading");
}

void SceneController::Init() {
    targetMapId = Preferences::secure().getInt(SaveKeys::saveMapid, 0);
}

void SceneController::resetStatics() {
    nextScene.clear();
    isLoaded = false;
    targetDieChicken = 0;
    targetMapId = 0;
    isTitleToEnding = false;
    isSavePointChecked = false;
    savePointPos = {};
}

void SceneController::awake() {
    Init();
    // The full size must be read before the bar is set to zero below. The other way round, the
    // stored width would be 0 and the bar would stay empty at any progress.
    if (Image* bar = progressBar.get()) {
        if (auto* rect = bar->gameObject().getComponent<RectTransform>()) loadingBarDefaultSize = rect->sizeDelta;
    }
    setBarProgress(0.0f);

    table_ = ChapterInfoDatas::load(mapData);
    // Only the map card is given up here: start still runs the load, and targetMapId keeps the
    // value Init read.
    if (table_.infos.empty()) {
        Log::warning("loading screen: map table '{}' has no entries; showing no map card", mapData);
        return;
    }
    // A stored map the table does not know would index past it: show map 0 instead.
    shownMapId_ = SaveKeys::readMapId(static_cast<int>(table_.infos.size()));
    targetMapId = shownMapId_;  // play the map the card shows, never one the stages do not have
    const GlobalDataInfo& info = table_.infos[static_cast<std::size_t>(shownMapId_)];
    if (UiText* name = mapName.get()) name->setText(info.mapName);
    if (Image* img = mapImg.get()) img->setSprite(info.mapSprite);
    if (Image* icon = mapIconimg.get()) icon->setSprite(info.mapIcon);
}

void SceneController::start() { startSequence(Loading()); }

// Scales the width alone: with a default width of 400, progress 0.5 gives 200 and the height stays
// as it was.
void SceneController::setBarProgress(float progress) {
    Image* bar = progressBar.get();
    if (!bar) return;
    if (auto* rect = bar->gameObject().getComponent<RectTransform>())
        rect->setSizeDelta({loadingBarDefaultSize.x * progress, loadingBarDefaultSize.y});
}

Task SceneController::Loading() {
    isLoaded = false;
    co_await WaitSeconds{1.0};

    // Opened directly (the program's first scene, a developer load): the loading
    // screen only ever leads into play.
    if (nextScene.empty()) {
        Log::info("loading screen: no scene was asked for; loading InGame");
        nextScene = "InGame";
    }
    op_ = engine().scenes().loadSceneAsync(nextScene);
    // When the load cannot start, the sequence ends here and isLoaded stays false.
    if (!op_ || op_->failed) co_return;
    // Holds the new scene back so that it cannot replace this screen before the pause below is
    // over.
    op_->allowSceneActivation = false;

    bool activationAsked = false;
    while (!op_->isDone) {
        setBarProgress(op_->progress);
        // activationAsked lets the one-second pause happen once, although progress stays at or
        // above 0.9 on later rounds.
        if (!activationAsked && op_->progress >= 0.9f) {
            activationAsked = true;
            co_await WaitSeconds{1.0};
            // Set before activation is allowed, so the new scene's first code already finds it
            // true.
            isLoaded = true;
            op_->allowSceneActivation = true;
        }
        co_await NextFrame{};
    }
}

}  // namespace hl
