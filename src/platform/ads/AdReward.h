#pragma once
// What a rewarded advert grants once watched to its end.
#include <string>

namespace hl {

struct AdReward {
    std::string type = "continue";
    int amount = 1;
};

}  // namespace hl
