#pragma once
// What the loading screen shows for one map id.
#include <string>

namespace hl {

struct GlobalDataInfo {
    std::string mapName;
    std::string mapSprite;  // "<atlas>/<sprite>"
    std::string mapIcon;    // "<atlas>/<sprite>"
};

}  // namespace hl
