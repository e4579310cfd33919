#include "player/PlayerInstall.h"

#include "flow/CheckpointComponents.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "player/MobileController.h"
#include "player/PlayerComponents.h"
#include "player/PlayerInput.h"

namespace hl {

void installPlayer(GameApp& app) {
    // Controls: the input merge runs before everything that reads it in a frame.
    app.addInstaller([](GameApp& a) {
        ComponentRegistry& r = a.engine().registry();
        r.add<PlayerInput>("PlayerInput").executionOrder = -200;
        r.add<MobileController>("MobileController");
    });
    // Where an attempt starts, resumes and ends.
    app.addInstaller([](GameApp& a) { registerCheckpointComponents(a.engine().registry()); });
    // The chicken itself, and what the driver reports about it.
    app.addInstaller([](GameApp& a) { registerPlayerComponents(a.engine().registry()); });
    app.addLateInstaller([](GameApp& a) {
        Engine& engine = a.engine();
        if (Driver* driver = a.driver()) driver->addStateSection("player", [&engine] { return playerDriverState(engine); });
    });
}

}  // namespace hl
