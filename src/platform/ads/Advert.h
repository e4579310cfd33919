#pragma once
// One advert of a unit, used once: load it, wait for it to be loaded, show
// it, and it closes. Events arrive as callbacks, always from the advert
// client's step on the main loop after the call that caused them has
// returned (never from inside load() or show()), so handlers may change the
// scene and start the next advert.
//
// Made by AdvertClient::createInterstitial / createRewarded.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdvertEvent.h"
#include "platform/ads/AdvertFormat.h"
#include "platform/ads/AdvertState.h"

namespace hl {

class AdvertClient;

class Advert {
public:
    virtual ~Advert();
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void()> onImpressionRecorded;
    std::function<void()> onClosed;

    const std::string& unitId() const { return unitId_; }
    AdvertFormat format() const { return format_; }
    AdvertState state() const { return state_; }

    // Starts loading; a second load, or one after the advert was shown, is ignored.
    void load(const AdRequest& request);
    bool isLoaded() const { return state_ == AdvertState::Loaded; }
    // Puts the advert on screen; an advert not loaded, or another advert on
    // screen, fails to show instead.
    void show();

    // Drops every callback (an owner going away before its advert does).
    virtual void clearCallbacks();

protected:
    Advert(AdvertClient& client, AdvertFormat format, std::string unitId);
    virtual void deliverReward() {}

private:
    friend class AdvertClient;
    void deliver(AdvertEvent event, const AdError& error);

    AdvertClient* client_;
    AdvertFormat format_;
    std::string unitId_;
    AdvertState state_ = AdvertState::Idle;
    int framesToLoad_ = 0;
    float secondsShown_ = 0.0f;
};

}  // namespace hl
