#include "flow/ChapterInfo.h"

namespace hl {

void ChapterInfo::describe(TypeBuilder<ChapterInfo>& t) {
    t.field("stageInfos", &ChapterInfo::stageInfos).field("chapterBGM", &ChapterInfo::chapterBGM);
}

}  // namespace hl
