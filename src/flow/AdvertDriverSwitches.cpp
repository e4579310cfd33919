/*
 * Copies two stored flags into the advert client at the start of each frame, so a changed flag
 * takes effect without a restart.
 */
#include "flow/AdvertDriverSwitches.h"

#include "platform/ads/AdvertClient.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"

namespace hl {

AdvertDriverSwitches::AdvertDriverSwitches(Engine& engine, AdvertClient& client)
    : engine_(engine),
      client_(client),
      settingsFailLoads_(client.settings().failLoads),
      settingsFailShows_(client.settings().failShows) {
    // The engine gets a plain pointer to this object, so the destructor has to take it out again
    // while the engine still exists.
    engine_.addSystem(this);
}

AdvertDriverSwitches::~AdvertDriverSwitches() { engine_.removeSystem(this); }

void AdvertDriverSwitches::beginFrame(Engine&) {
    if (!Preferences::available()) return;
    const SecureStore& store = Preferences::secure();
    client_.setFailLoads(store.getBool(kFailLoadsKey, settingsFailLoads_));
    client_.setFailShows(store.getBool(kFailShowsKey, settingsFailShows_));
}

}  // namespace hl
