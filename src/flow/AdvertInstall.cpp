#include "flow/AdvertInstall.h"

#include <memory>
#include <string>
#include <vector>

#include "flow/ADs.h"
#include "flow/AdvertDriverSwitches.h"
#include "platform/ads/AdvertClient.h"
#include "platform/ads/HouseAdvertLook.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/level/SpriteCatalog.h"

namespace hl {

void installAdverts(GameApp& app) {
    app.addInstaller([](GameApp& a) {
        Engine& engine = a.engine();
        // Headless runs get the same house adverts: their cards exist and the driver closes them.
        a.own(std::make_shared<AdvertClient>(engine));
        AdvertClient::registerComponents(engine.registry());
        engine.registry().add<ADs>("ADs");
    });
    // --validate reads the house advert's look as the card does, and checks its pictures' sprites.
    app.addValidator([&app](std::vector<std::string>& problems) {
        const char* file = "engine/house_adverts.json";
        const SpriteCatalog& catalog = SpriteCatalog::shared(app.assetsDir());
        HouseAdvertLook::read(app.engine().assetPath(file), file, problems,
                              [&catalog](const std::string& sprite) { return catalog.find(sprite) != nullptr; });
    });
    app.addLateInstaller([](GameApp& a) {
        if (!a.driver()) return;
        if (AdvertClient* client = AdvertClient::instance())
            a.own(std::make_shared<AdvertDriverSwitches>(a.engine(), *client));
        // The unit id is a build setting for the advert network (test units in a
        // development build), not game state: it is shown apart, outside the
        // state hash, so a replay ends on the same hash in every build.
        a.driver()->addStateSection("adverts", [] {
            const AdvertClient* client = AdvertClient::instance();
            if (!client) return nlohmann::json(nullptr);
            nlohmann::json d = client->describe();
            if (d.contains("showing") && d["showing"].is_object()) d["showing"].erase("unitId");
            return d;
        });
        a.driver()->addWatchSection("advertUnit", [] {
            const AdvertClient* client = AdvertClient::instance();
            nlohmann::json d = client ? client->describe() : nlohmann::json(nullptr);
            return d.is_object() && d.contains("showing") && d["showing"].is_object()
                       ? d["showing"].value("unitId", nlohmann::json(nullptr))
                       : nlohmann::json(nullptr);
        });
    });
}

}  // namespace hl
