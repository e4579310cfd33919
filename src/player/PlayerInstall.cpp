#include "player/PlayerInstall.h"

#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "player/MobileController.h"
#include "player/PlayerInput.h"

namespace hl {

void installPlayer(GameApp& app) {
    // Controls: the input merge runs before everything that reads it in a frame.
    app.addInstaller([](GameApp& a) {
        ComponentRegistry& r = a.engine().registry();
        r.add<PlayerInput>("PlayerInput").executionOrder = -200;
        r.add<MobileController>("MobileController");
    });
}

}  // namespace hl
