#pragma once

namespace hl {

// What one frame did, for tests, the debug overlay and the benchmarks.
struct FrameStats {
    int submitted = 0;   // entries in the draw list
    int visible = 0;     // entries that touch the view and were drawn (or would be)
    int culled = 0;      // entries wholly outside the view
    int texts = 0;       // visible text entries
    int batches = 0;     // draw calls the list became
    int vertices = 0;
    int screenPasses = 0;  // whole-view copies after the world was drawn (the screen glitch's)
};

}  // namespace hl
