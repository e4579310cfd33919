#pragma once
#include <string>

namespace hl {

struct RendererOptions {
    std::string fontPath;          // empty: look a Korean font up through fontconfig
    std::string windowTitle = "henloop";
    bool vsync = true;
    bool preferHardware = true;    // window only; falls back to software
    int textCacheFrames = 120;     // drop a text texture unused for this many frames
};

}  // namespace hl
