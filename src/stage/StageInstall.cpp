#include "stage/StageInstall.h"

#include "platform/app/GameApp.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "stage/ResetAbleTrap.h"
#include "stage/items/ItemsInstall.h"
#include "stage/platforms/PlatformsInstall.h"
#include "stage/traps/TrapsInstall.h"

namespace hl {

void registerStageComponents(ComponentRegistry& r) {
    // Bases first: the objects built on them name them as their base.
    if (!r.find("ResetAbleTrap")) r.add<ResetAbleTrap>("ResetAbleTrap");
    registerTrapComponents(r);
    registerPlatformComponents(r);
}

void installStage(GameApp& app) {
    app.addInstaller([](GameApp& a) { registerStageComponents(a.engine().registry()); });
    installItems(app);
    installPlatformsDriver(app);
}

}  // namespace hl
