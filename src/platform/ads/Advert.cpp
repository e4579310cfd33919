/*
 * Passes load and show on to the client and turns the client's events into callbacks. The client
 * owns the state changes; this side only checks that the client still exists, since client_
 * becomes null when the client is destroyed first.
 */
#include "platform/ads/Advert.h"

#include "platform/ads/AdvertClient.h"
#include "platform/core/Log.h"

namespace hl {

Advert::Advert(AdvertClient& client, AdvertFormat format, std::string unitId)
    : client_(&client), format_(format), unitId_(std::move(unitId)) {}

Advert::~Advert() {
    if (client_) client_->forget(this);
}

void Advert::load(const AdRequest&) {
    if (!client_) {
        Log::warning("{} advert '{}': the advert client has shut down; not loaded", advertFormatName(format_), unitId_);
        return;
    }
    // Nothing sets the state back to Idle, so an advert whose load failed cannot be retried; a new
    // one has to be created.
    if (state_ != AdvertState::Idle) return;
    client_->startLoad(*this);
}

void Advert::show() {
    // With no client there is no step to deliver events, so this is only logged and onFailedToShow
    // is not called.
    if (!client_) {
        Log::warning("{} advert '{}': the advert client has shut down; not shown", advertFormatName(format_), unitId_);
        return;
    }
    client_->startShow(*this);
}

void Advert::clearCallbacks() {
    onLoaded = nullptr;
    onFailedToLoad = nullptr;
    onFailedToShow = nullptr;
    onImpressionRecorded = nullptr;
    onClosed = nullptr;
}

void Advert::deliver(AdvertEvent event, const AdError& error) {
    // Copied first: a handler may replace or clear the callbacks.
    switch (event) {
        case AdvertEvent::Loaded:
            if (auto f = onLoaded) f();
            break;
        case AdvertEvent::FailedToLoad:
            if (auto f = onFailedToLoad) f(error);
            break;
        case AdvertEvent::FailedToShow:
            if (auto f = onFailedToShow) f(error);
            break;
        case AdvertEvent::ImpressionRecorded:
            if (auto f = onImpressionRecorded) f();
            break;
        // Does nothing unless the advert's type overrides deliverReward.
        case AdvertEvent::EarnedReward: deliverReward(); break;
        case AdvertEvent::Closed:
            if (auto f = onClosed) f();
            break;
    }
}

}  // namespace hl
