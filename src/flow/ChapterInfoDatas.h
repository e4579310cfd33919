#pragma once
// The loading screen's map table, a data file assets/data/<name>.json:
//   {"infos": [{"mapName": "...", "mapSprite": "flow/map_farm", "mapIcon": "flow/icon_farm"}, ...]}
// indexed by map id.
#include <string>
#include <vector>

#include "flow/GlobalDataInfo.h"

namespace hl {

class ChapterInfoDatas {
public:
    std::vector<GlobalDataInfo> infos;

    // Reads assets/data/<name>.json of the running engine; a missing file or a
    // broken entry is logged (file and field) and leaves what could be read.
    static ChapterInfoDatas load(const std::string& name);
    static ChapterInfoDatas fromFile(const std::string& path);
};

}  // namespace hl
