#pragma once
// Sits on the root of a house advert on screen and says what it is, so the
// driver's find and tests can read the advert's state.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace hl {

class AdvertCard : public Component {
public:
    std::string format;     // "interstitial" or "rewarded"
    std::string unitId;
    float secondsLeft = 0.0f;  // until closable (interstitial) or rewarded
    bool closable = false;
    bool rewardEarned = false;

    static void describe(TypeBuilder<AdvertCard>& t) {
        t.field("format", &AdvertCard::format)
            .field("unitId", &AdvertCard::unitId)
            .field("secondsLeft", &AdvertCard::secondsLeft)
            .field("closable", &AdvertCard::closable)
            .field("rewardEarned", &AdvertCard::rewardEarned);
    }
};

}  // namespace hl
