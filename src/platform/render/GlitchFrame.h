#pragma once
// One frame of the screen glitch, in shares of the world view so it does not
// depend on the window size.
#include <vector>

namespace hl {

struct GlitchBand {
    float top = 0.0f;      // 0..1 of the view height, from the top
    float height = 0.0f;   // 0..1
    float shift = 0.0f;    // horizontal displacement, share of the view width (wraps)
    bool flip = false;     // band drawn upside down
};

struct GlitchFrame {
    std::vector<GlitchBand> bands;
    float channelShift = 0.0f;  // red moves right and blue left by this share of the width

    bool active() const { return !bands.empty() || channelShift != 0.0f; }
};

}  // namespace hl
