#pragma once
#include "platform/core/Math.h"
#include "platform/render/OrthoCamera.h"

namespace hl {

struct GlitchFrame;

struct FrameSettings {
    OrthoCamera camera;
    Color clearColor = Color::black();  // behind the world, inside the view
    Color barColor = Color::black();    // the letterbox bars
    const GlitchFrame* glitch = nullptr;  // null or inactive: the world is shown as drawn
    // World entries on this sorting layer or above are drawn with the canvases, in
    // layer and order among them, untouched by the glitch: a chicken moved to the
    // "UI" layer shows over a full-screen canvas image below its order. -1: none.
    int overlayLayer = -1;
};

}  // namespace hl
