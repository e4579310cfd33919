#pragma once
// Keyboard, mouse, touch and gamepads from SDL, fed into the engine's input.
#include <cstdint>
#include <functional>
#include <map>

#include "platform/core/Math.h"

namespace hl {

class Input;
class InputTape;

class SdlInputSource {
public:
    SdlInputSource();
    ~SdlInputSource();

    // screen (window pixels, top-left origin) → reference canvas
    using ToCanvas = std::function<Vec2(Vec2 screen)>;
    struct Result {
        bool quit = false;
        bool toggleFullscreen = false;
    };
    Result poll(Input& input, InputTape& tape, std::int64_t nextFrame, const ToCanvas& toCanvas,
                int windowWidth, int windowHeight);

private:
    void openController(int deviceIndex);
    std::map<std::int32_t, void*> controllers_;  // instance id → SDL_GameController*
    float stickX_ = 0.0f;
    float stickY_ = 0.0f;  // -1 up, 0, 1 down: the menus' MenuUp and MenuDown
    bool dpadLeft_ = false;
    bool dpadRight_ = false;
};

}  // namespace hl
