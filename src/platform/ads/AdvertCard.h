#pragma once
// Sits on the root of a house advert on screen and says what it is, so the
// driver's find and tests can read the advert's state.
#include <string>

#include "platform/core/ComponentDecl.h"

namespace hl {

class AdvertCard : public Component {
public:
    std::string format;     // "interstitial" or "rewarded"
    std::string unitId;
    float secondsLeft = 0.0f;  // until closable (interstitial) or rewarded
    bool closable = false;
    bool rewardEarned = false;

    static void describe(TypeBuilder<AdvertCard>& t);
};

}  // namespace hl
