/*
 * Registers a chapter's stage list and music clip as named fields.
 */
#include "flow/ChapterInfo.h"

#include "platform/core/ComponentRegistry.h"

namespace hl {

void ChapterInfo::describe(TypeBuilder<ChapterInfo>& t) {
    t.field("stageInfos", &ChapterInfo::stageInfos).field("chapterBGM", &ChapterInfo::chapterBGM);
}

}  // namespace hl
