#pragma once
// The advert client's settings, from assets/engine/adverts.json:
//
//   {"interstitial": {"release": "", "test": "ca-app-pub-.../1033173712"},
//    "rewarded":     {"release": "", "test": "ca-app-pub-.../5224354917"},
//    "loadFrames": 30, "interstitialCloseSeconds": 3, "rewardSeconds": 5,
//    "failLoads": false, "failShows": false}
//
// Release identifiers are the build's own units (empty: no network account,
// so house adverts); test identifiers are the network's published test units,
// used by development builds. Loads take loadFrames game frames; failLoads
// and failShows make every load or show fail, for trying the failure paths.
#include <string>

#include "platform/ads/AdvertFormat.h"

namespace hl {

struct AdvertUnitIds {
    std::string release;
    std::string test;
    const std::string& pick(bool developmentBuild) const { return developmentBuild ? test : release; }
};

struct AdvertSettings {
    AdvertUnitIds interstitial;
    AdvertUnitIds rewarded;
    int loadFrames = 30;
    float interstitialCloseSeconds = 3.0f;
    float rewardSeconds = 5.0f;
    bool failLoads = false;
    bool failShows = false;

    const AdvertUnitIds& units(AdvertFormat f) const {
        return f == AdvertFormat::Interstitial ? interstitial : rewarded;
    }

    // Missing file: one warning, defaults (no unit identifiers). A field of
    // the wrong type: one warning naming the file and the field, its default kept.
    static AdvertSettings load(const std::string& path);
};

}  // namespace hl
