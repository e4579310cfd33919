#pragma once
// The screen glitch's three strengths (0..1), set by game code while time is
// bent. The render system reads the enabled one each frame.
#include "platform/core/ComponentDecl.h"

namespace hl {

class ScreenGlitch : public Component {
public:
    float intensity = 0.0f;       // bands torn sideways
    float flipIntensity = 0.0f;   // an upside-down band now and then
    float colorIntensity = 0.0f;  // red and blue split apart

    static void describe(TypeBuilder<ScreenGlitch>& t);
    // The most recently enabled glitch, or null.
    static ScreenGlitch* instance();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace hl
