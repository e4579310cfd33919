#pragma once

namespace hl {

// What an advert tells the game, in the order a good show produces them:
// Loaded, ImpressionRecorded, (EarnedReward,) Closed.
enum class AdvertEvent { Loaded, FailedToLoad, FailedToShow, ImpressionRecorded, EarnedReward, Closed };

}  // namespace hl
