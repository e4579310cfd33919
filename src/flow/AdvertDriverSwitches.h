#pragma once
// Lets a driven run (tests, tools) make advert loads or shows fail, through
// two stored flags the driver's set_pref writes:
//   {"cmd":"set_pref","key":"debug.adverts.failLoads","bool":true}
//   {"cmd":"set_pref","key":"debug.adverts.failShows","bool":true}
// Read every frame; without the keys the settings file decides. Installed
// only when the program runs under the driver.
#include "platform/core/EngineSystem.h"

namespace hl {

class AdvertClient;
class Engine;

class AdvertDriverSwitches : public EngineSystem {
public:
    static constexpr const char* kFailLoadsKey = "debug.adverts.failLoads";
    static constexpr const char* kFailShowsKey = "debug.adverts.failShows";

    AdvertDriverSwitches(Engine& engine, AdvertClient& client);
    ~AdvertDriverSwitches() override;
    AdvertDriverSwitches(const AdvertDriverSwitches&) = delete;
    AdvertDriverSwitches& operator=(const AdvertDriverSwitches&) = delete;

    void beginFrame(Engine& engine) override;

private:
    Engine& engine_;
    AdvertClient& client_;
    bool settingsFailLoads_;
    bool settingsFailShows_;
};

}  // namespace hl
