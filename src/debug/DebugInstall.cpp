#include "debug/DebugInstall.h"

#include "debug/ShowcaseControls.h"
#include "debug/ShowcaseKite.h"
#include "debug/ShowcasePatrol.h"
#include "debug/ShowcaseState.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"

namespace hl {

void registerDebugComponents(ComponentRegistry& r) {
    r.add<ShowcaseControls>("ShowcaseControls");
    r.add<ShowcasePatrol>("ShowcasePatrol");
    r.add<ShowcaseKite>("ShowcaseKite");
}

void installDebug(GameApp& app) {
    app.addInstaller([](GameApp& a) { registerDebugComponents(a.engine().registry()); });
    app.addLateInstaller([](GameApp& a) {
        if (Driver* driver = a.driver()) {
            Engine& engine = a.engine();
            driver->addStateSection("showcase", [&engine] { return showcaseDriverState(engine); });
        }
    });
}

}  // namespace hl
