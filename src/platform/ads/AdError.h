#pragma once
// Why an advert did not load or show.
#include <string>

namespace hl {

struct AdError {
    int code = 0;
    std::string message;
};

}  // namespace hl
