#pragma once
// An advert that grants a reward when watched to its end (the settings'
// rewardSeconds of real time on screen). Closing it earlier grants nothing;
// the reward comes at most once.
#include <functional>

#include "platform/ads/AdReward.h"
#include "platform/ads/Advert.h"

namespace hl {

class RewardedAdvert : public Advert {
public:
    RewardedAdvert(AdvertClient& client, std::string unitId)
        : Advert(client, AdvertFormat::Rewarded, std::move(unitId)) {}

    std::function<void(const AdReward&)> onUserEarnedReward;
    bool rewardEarned() const { return rewardEarned_; }
    void clearCallbacks() override {
        Advert::clearCallbacks();
        onUserEarnedReward = nullptr;
    }

private:
    friend class AdvertClient;
    void deliverReward() override {
        if (auto f = onUserEarnedReward) f(AdReward{});
    }
    bool rewardEarned_ = false;
};

}  // namespace hl
