#include "GameRegistration.h"

#include <memory>

#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/motion/TweenSystem.h"
#include "platform/sound/AudioSystem.h"
#include "platform/sound/SoundComponents.h"

namespace hl {

void installGame(GameApp& app) {
    app.addInstaller([](GameApp& a) {
        Engine& engine = a.engine();
        // Services, in frame order after input (which the program adds first).
        AudioSystemOptions audio;
        audio.extraClipFolders.push_back(a.buildAssetsDir() + "/audio");
        a.own(std::make_shared<AudioSystem>(engine, audio));
        a.own(std::make_shared<TweenSystem>(engine));

        registerSoundComponents(engine.registry());
    });
}

}  // namespace hl
