#include "flow/AdvertInstall.h"

#include <memory>

#include "flow/ADs.h"
#include "flow/AdvertDriverSwitches.h"
#include "platform/ads/AdvertClient.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"

namespace hl {

void installAdverts(GameApp& app) {
    app.addInstaller([](GameApp& a) {
        Engine& engine = a.engine();
        // Headless runs get the same house adverts: their cards exist and the driver closes them.
        a.own(std::make_shared<AdvertClient>(engine));
        AdvertClient::registerComponents(engine.registry());
        engine.registry().add<ADs>("ADs");
    });
    app.addLateInstaller([](GameApp& a) {
        if (!a.driver()) return;
        if (AdvertClient* client = AdvertClient::instance())
            a.own(std::make_shared<AdvertDriverSwitches>(a.engine(), *client));
        a.driver()->addStateSection("adverts", [] {
            const AdvertClient* client = AdvertClient::instance();
            return client ? client->describe() : nlohmann::json(nullptr);
        });
    });
}

}  // namespace hl
