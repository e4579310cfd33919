#pragma once
// The chapter whose farewell cutscene plays: the chapter just finished.
namespace hl {

enum class CutScenes { Farm = 0, Forest = 1, Mountian = 2, Cave = 3 };

}  // namespace hl
