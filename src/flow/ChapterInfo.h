#pragma once
// One chapter of "InGame": its stages in play order (the first is where the
// chapter restarts) and the music every stage of it plays.
#include <string>
#include <vector>

#include "flow/StageInfo.h"
#include "platform/core/ComponentDecl.h"

namespace hl {

class ChapterInfo : public Component {
public:
    std::vector<StageInfo> stageInfos;
    std::string chapterBGM;  // clip name

    static void describe(TypeBuilder<ChapterInfo>& t);
};

}  // namespace hl
