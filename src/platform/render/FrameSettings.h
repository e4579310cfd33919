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
};

}  // namespace hl
