/*
 * Publishes the card's five fields under their own names; the values are written from elsewhere
 * and nothing is computed here.
 */
#include "platform/ads/AdvertCard.h"

#include "platform/core/ComponentRegistry.h"

namespace hl {

void AdvertCard::describe(TypeBuilder<AdvertCard>& t) {
    t.field("format", &AdvertCard::format)
        .field("unitId", &AdvertCard::unitId)
        .field("secondsLeft", &AdvertCard::secondsLeft)
        .field("closable", &AdvertCard::closable)
        .field("rewardEarned", &AdvertCard::rewardEarned);
}

}  // namespace hl
