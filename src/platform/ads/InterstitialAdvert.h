#pragma once
// A full-screen advert between stages. Its close button wakes after the
// settings' interstitialCloseSeconds.
#include "platform/ads/Advert.h"

namespace hl {

class InterstitialAdvert : public Advert {
public:
    InterstitialAdvert(AdvertClient& client, std::string unitId)
        : Advert(client, AdvertFormat::Interstitial, std::move(unitId)) {}
};

}  // namespace hl
