/*
 * Brings the debug components into the app in two steps: an installer fills the registry and
 * passes the development option to DevelopmentOnly, and a late installer adds the showcase state
 * to the driver.
 */
#include "debug/DebugInstall.h"

#include "debug/DebugPanel.h"
#include "debug/DevelopmentOnly.h"
#include "debug/MateralResetDebug.h"
#include "debug/PlayerSelectDebug.h"
#include "debug/SavedKeysSetDebug.h"
#include "debug/ShowcaseControls.h"
#include "debug/ShowcaseKite.h"
#include "debug/ShowcasePatrol.h"
#include "debug/ShowcaseState.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"

namespace hl {

// Needs nothing but a registry and leaves DevelopmentOnly::developmentStart as it is, which is
// false unless something else sets it.
void registerDebugComponents(ComponentRegistry& r) {
    r.add<ShowcaseControls>("ShowcaseControls");
    r.add<ShowcasePatrol>("ShowcasePatrol");
    r.add<ShowcaseKite>("ShowcaseKite");
    r.add<SavedKeysSetDebug>("SavedKeysSetDebug");
    r.add<PlayerSelectDebug>("PlayerSelectDebug");
    r.add<MateralResetDebug>("MateralResetDebug");
    r.add<DevelopmentOnly>("DevelopmentOnly");
    r.add<DebugPanel>("DebugPanel");
}

void installDebug(GameApp& app) {
    app.addInstaller([](GameApp& a) {
        registerDebugComponents(a.engine().registry());
        // The debug panels are there only when the program was started with --dev.
        DevelopmentOnly::developmentStart = a.options().development;
    });
    app.addLateInstaller([](GameApp& a) {
        // Without a driver the section is left out. The callback holds the engine by reference, so
        // the engine must outlive it.
        if (Driver* driver = a.driver()) {
            Engine& engine = a.engine();
            driver->addStateSection("showcase", [&engine] { return showcaseDriverState(engine); });
        }
    });
}

}  // namespace hl
