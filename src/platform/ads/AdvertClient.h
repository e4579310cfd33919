#pragma once
// The advert service. No ad network is reachable from the game, so every
// unit is served with a house advert (the game's own card, HouseAdvertView)
// through the interface a network client has: create an advert for a unit,
// load it with a request, show it when loaded, hear its events.
//
//   AdvertClient ads(engine);  // reads assets/engine/adverts.json and house_adverts.json
//   auto ad = ads.createRewarded(ads.unitIdFor(AdvertFormat::Rewarded));
//   ad->onUserEarnedReward = [](const AdReward&) { ... };
//   ad->load(AdRequest{});   // loaded settings().loadFrames frames later
//   ...  if (ad->isLoaded()) ad->show();
//
// Everything happens in the engine's frame after update: loads finish,
// shown adverts count their time (real time, so a paused game still runs
// the countdown), and the events queued since the last step are delivered
// in the order they happened. One advert is on screen at a time, and while
// it shows the game's time is held, as a phone's advert stops the game under it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/AdvertSettings.h"
#include "platform/ads/HouseAdvertView.h"
#include "platform/ads/InterstitialAdvert.h"
#include "platform/ads/RewardedAdvert.h"
#include "platform/core/EngineSystem.h"

namespace hl {

class ComponentRegistry;
class Engine;

class AdvertClient : public EngineSystem {
public:
    explicit AdvertClient(Engine& engine);
    // The card's look still comes from the engine's assets folder.
    AdvertClient(Engine& engine, AdvertSettings settings);
    AdvertClient(Engine& engine, AdvertSettings settings, HouseAdvertLook look);
    ~AdvertClient() override;
    AdvertClient(const AdvertClient&) = delete;
    AdvertClient& operator=(const AdvertClient&) = delete;

    // The client of the running program (the last one made), or null.
    static AdvertClient* instance();
    // The advert card's component, so scenes and the driver know its type.
    static void registerComponents(ComponentRegistry& registry);

    const AdvertSettings& settings() const { return settings_; }
    const HouseAdvertLook& look() const { return view_.look(); }
    // Failure switches, for tests and the driver: loads or shows after this fail.
    void setFailLoads(bool fail) { settings_.failLoads = fail; }
    void setFailShows(bool fail) { settings_.failShows = fail; }
    // The unit a development build (test units) or a release build uses.
    const std::string& unitIdFor(AdvertFormat format) const;

    std::shared_ptr<InterstitialAdvert> createInterstitial(std::string unitId);
    std::shared_ptr<RewardedAdvert> createRewarded(std::string unitId);

    // The advert on screen, or null.
    const Advert* showing() const { return showing_.get(); }
    // Closes the advert on screen as its close button would; false when
    // nothing is shown or its close button is not awake yet.
    bool closeShowing();
    int advertsCreated() const { return created_; }

    // For the driver's state: the advert on screen and the switches.
    nlohmann::json describe() const;

    void afterUpdate(Engine& engine) override;

private:
    friend class Advert;
    struct Pending {
        std::shared_ptr<Advert> advert;
        AdvertEvent event;
        AdError error;
    };

    void startLoad(Advert& advert);
    void startShow(Advert& advert);
    void forget(Advert* advert);
    std::shared_ptr<Advert> shared(Advert& advert) const;
    void queue(Advert& advert, AdvertEvent event, AdError error = {});
    bool closable() const;
    float secondsLeft() const;
    void finishLoads();
    void countShown(float seconds);

    Engine& engine_;
    AdvertSettings settings_;
    std::vector<std::weak_ptr<Advert>> adverts_;  // every live advert, creation order
    std::vector<Advert*> loading_;                // in the order loads began
    std::shared_ptr<Advert> showing_;
    HouseAdvertView view_;
    std::vector<Pending> pending_;
    int created_ = 0;
    AdvertClient* previousInstance_ = nullptr;
};

}  // namespace hl
