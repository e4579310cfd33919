/*
 * Brings the front end together: chicken select and story install themselves through their own
 * functions, while the title components are registered here. A late installer adds the "title"
 * section if the app has a driver. titleSection looks everything up again on each call and returns
 * null when no TitleIntro is in the scene.
 */
#include "frontend/FrontendInstall.h"

#include "frontend/ChickenSelectInstall.h"
#include "frontend/TitleIntro.h"
#include "frontend/TitleNewGame.h"
#include "frontend/StoryInstall.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/AudioSystem.h"
#include "platform/ui/Button.h"

namespace hl {

namespace {

// Title screen state for the driver; null outside the title.
nlohmann::json titleSection() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    const TitleIntro* title = engine->scene().findObjectOfType<TitleIntro>();
    if (!title) return nullptr;
    const Button* themeButton = title->themeChangeButton.get();
    const AudioSource* bgm = title->bgmSource.get();
    const AudioSource* sfx = title->sfxSource.get();
    // Start sounds asked of the effect source, heard or dropped because it is muted.
    int startSounds = 0;
    // With no audio system, no effect source or a source id of 0, startSounds stays 0. Otherwise
    // one OneShot and one Dropped event for the gameStartSFX clip count as 2, and events for other
    // clips add nothing.
    if (AudioSystem* audio = AudioSystem::instance(); audio && sfx && sfx->sourceId() != 0) {
        for (const AudioEvent& e : audio->events().forSource(sfx->sourceId()))
            if (e.clipName == title->gameStartSFX &&
                (e.kind == AudioEventKind::OneShot || e.kind == AudioEventKind::Dropped))
                ++startSounds;
    }
    // The button and both sources may be missing: their flags then read false and bgmClip is null,
    // so a muted value of false can also mean that there is no source.
    return {{"isNight", title->isNight},
            {"isStarting", title->isStarting},
            {"screenArmed", title->screenArmed()},
            {"themeButtonShown", themeButton && themeButton->gameObject().activeInHierarchy()},
            {"bgmClip", bgm ? nlohmann::json(bgm->clip) : nlohmann::json(nullptr)},
            {"bgmPlaying", bgm && bgm->isPlaying()},
            {"bgmMuted", bgm && bgm->mute},
            {"sfxMuted", sfx && sfx->mute},
            {"startSounds", startSounds}};
}

}  // namespace

void installFrontend(GameApp& app) {
    installChickenSelect(app);
    installStory(app);
    // Title screen.
    app.addInstaller([](GameApp& a) {
        a.engine().registry().add<TitleIntro>("TitleIntro");
        a.engine().registry().add<TitleNewGame>("TitleNewGame");
    });
    app.addLateInstaller([](GameApp& a) {
        if (Driver* driver = a.driver()) driver->addStateSection("title", titleSection);
    });
}

}  // namespace hl
