/*
 * Hooks the story scene into the app in three places: the component's registration, a check of the
 * script file during validation, and a state section for the driver. installStory only hands over
 * callbacks. storySection is passed as a function, so it reads the live scene at the time it is
 * called and keeps no state of its own.
 */
#include "frontend/StoryInstall.h"

#include <nlohmann/json.hpp>

#include "frontend/IntroCutScene.h"
#include "frontend/StoryScript.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/UiText.h"

namespace hl {

namespace {

// The story scene for the driver; null elsewhere.
nlohmann::json storySection() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    const IntroCutScene* story = engine->scene().findObjectOfType<IntroCutScene>();
    if (!story) return nullptr;
    const bool intro = story->type == IntroCutScene::CutSceneType::INTRO;
    const UiText* caption = intro ? story->intro_subtitleTxt.get() : story->ending_subtitleTxt.get();
    const AudioSource* bgm = story->BGMSource.get();
    // nlohmann::json turns this list of name and value pairs into an object. Without a music
    // source the clip is null and the volume 0, which tells that case apart from a source whose
    // clip name is empty.
    return {{"type", intro ? "INTRO" : "ENDING"},
            {"script", story->scriptName},
            {"chickenIndex", story->chickenIndex},
            {"captionIndex", story->lineIndex},
            {"captionCount", story->lineCount},
            {"text", story->currentText},
            {"shown", caption ? caption->text : std::string()},
            {"typedCharacters", story->typedCharacters()},
            {"lineCharacters", story->lineCharacters()},
            {"isText", story->isText},
            {"isTextEnd", story->isTextEnd},
            {"waitingForTap", story->isText},
            {"isFinished", story->isFinished},
            {"cutSceneIndex", story->cutSceneIndex},
            {"skipAvailable", story->skipAvailable()},
            {"bgmClip", bgm ? nlohmann::json(bgm->clip) : nlohmann::json(nullptr)},
            {"bgmVolume", bgm ? bgm->volume : 0.0f}};
}

}  // namespace

void installStory(GameApp& app) {
    app.addInstaller([](GameApp& a) { a.engine().registry().add<IntroCutScene>("IntroCutScene"); });
    // --validate reads the story's words too.
    app.addValidator([&app](std::vector<std::string>& problems) {
        // Only the problems are wanted here, so the story that was read is dropped. The app is
        // captured by reference and must outlive this validator.
        StoryScript::fromFile(app.engine().assetPath(StoryScript::kFile), problems);
    });
    app.addLateInstaller([](GameApp& a) {
        // There may be no driver, and then no section is added.
        if (Driver* driver = a.driver()) driver->addStateSection("story", storySection);
    });
}

}  // namespace hl
