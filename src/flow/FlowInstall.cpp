/*
 * Hooks the game flow into the application in two steps: component types are registered first, and
 * a late installer then prepares a direct stage start and connects the driver. The driver gets two
 * state sections, which are read when called, and a handler that loads scenes through the loading
 * screen.
 */
#include "flow/FlowInstall.h"

#include "flow/ChapterInfo.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "flow/TimedHide.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"

namespace hl {

namespace {

nlohmann::json staticsSection() {
    return {{"nextScene", SceneController::nextScene},
            {"isLoaded", SceneController::isLoaded},
            {"targetDieChicken", SceneController::targetDieChicken},
            {"targetMapId", SceneController::targetMapId},
            {"isTitleToEnding", SceneController::isTitleToEnding},
            {"isSavePointChecked", SceneController::isSavePointChecked},
            {"savePointPos", {SceneController::savePointPos.x, SceneController::savePointPos.y}}};
}

// Outside a stage there is no manager and the section is null; inside one, the stage name alone is
// null when no stage matched the map id.
nlohmann::json gameSection() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return nullptr;
    return {{"currentStage", gm->currentStage},
            {"timer", gm->timer},
            {"timerScale", gm->timerScale},
            {"tempLife", gm->tempLife},
            {"isInfinityLife", gm->isInfinityLife},
            {"isGameStart", gm->isGameStart},
            {"isBossStage", gm->isBossStage},
            {"isBossStart", gm->isBossStart},
            {"isCleared", gm->isCleared},
            {"remainChickenIndex", gm->remainChickenIndex},
            {"stageName", gm->curStageInfo ? nlohmann::json(gm->curStageInfo->stageName) : nlohmann::json(nullptr)},
            {"startScreenVisible", gm->startScreenVisible()},
            {"lifeOverVisible", gm->lifeOverVisible()}};
}

// The driver's {"cmd":"load","scene":"InGame","via":"Loading"} enters a scene the
// way the game does, through LoadScene.
bool loadViaLoadingScreen(const std::string& scene, const std::string& via, std::string& error) {
    // Any other route is refused with a message in error, and no load is started.
    if (via != "Loading") {
        error = "scenes are entered through \"Loading\" only";
        return false;
    }
    // True means that the load was requested; the handler does not wait for the scene to be
    // entered.
    SceneController::LoadScene(scene);
    return true;
}

}  // namespace

void installFlow(GameApp& app) {
    // The types are registered under fixed names, so renaming one here also changes the name the
    // registry knows it by.
    app.addInstaller([](GameApp& a) {
        ComponentRegistry& registry = a.engine().registry();
        registry.add<SceneController>("SceneController");
        registry.add<ChapterInfo>("ChapterInfo");
        registry.add<GameManager>("GameManager");
        registry.add<TimedHide>("TimedHide");
    });
    app.addLateInstaller([](GameApp& a) {
        // Started straight in a stage (--scene InGame), the game plays the stored
        // map, as it would have entered it through the loading screen.
        if (a.options().scene == "InGame") SceneController::Init();
        // The driver is optional. This return comes after the stage start above, so a run without
        // a driver still gets its map set up.
        Driver* driver = a.driver();
        if (!driver) return;
        driver->addStateSection("statics", staticsSection);
        driver->addStateSection("game", gameSection);
        driver->setLoadViaHandler(loadViaLoadingScreen);
    });
}

}  // namespace hl
