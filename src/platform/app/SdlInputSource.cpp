/*
 * Drains SDL's event queue and turns what the game uses into InputEvents, each applied to the
 * input and noted on the tape in the same step, so a recording holds just what the game was fed.
 * Quit and fullscreen requests go back to the caller instead. Stick and d-pad directions are
 * remembered between polls, since SDL reports changes rather than held state, and they are shared
 * by all open gamepads.
 */
#include "platform/app/SdlInputSource.h"

#include <SDL.h>

#include "platform/app/InputRecording.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace hl {

namespace {
// Keycodes follow the keyboard layout, so SDLK_a is the key that types "a", wherever it sits. Keys
// that give nullopt are not fed to the game.
std::optional<Key> keyFor(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT: case SDLK_a: return Key::Left;
        case SDLK_RIGHT: case SDLK_d: return Key::Right;
        case SDLK_UP: case SDLK_w: return Key::Up;
        case SDLK_DOWN: case SDLK_s: return Key::Down;
        case SDLK_SPACE: return Key::Jump;
        case SDLK_k: return Key::K;
        case SDLK_l: return Key::L;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        default: return std::nullopt;
    }
}

// D-pad left and right are absent because they drive the axis, through axisFromPad in poll.
std::optional<Key> buttonFor(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Jump;   // south
        case SDL_CONTROLLER_BUTTON_X: return Key::K;      // west
        case SDL_CONTROLLER_BUTTON_Y: return Key::L;      // north
        case SDL_CONTROLLER_BUTTON_B: return Key::Back;   // east
        case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}
}  // namespace

// A failure here costs just the gamepads: the loop then finds no devices, and poll still serves
// keyboard, mouse and touch.
SdlInputSource::SdlInputSource() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        Log::warning("gamepads are not available: {}", SDL_GetError());
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
}

// The handles are closed while the controller subsystem is still up.
SdlInputSource::~SdlInputSource() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputSource::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    // A device index is a position in the current list and shifts as devices come and go. The
    // instance id stays the same while the pad is connected, and removal events carry it, so it is
    // the map's key.
    auto id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    controllers_[id] = c;
    Log::info("gamepad connected: {}", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
}

SdlInputSource::Result SdlInputSource::poll(Input& input, InputTape& tape, std::int64_t nextFrame,
                                            const ToCanvas& toCanvas, int, int) {
    Result r;
    // Each device's events go through here. The frame stamp is set before note, because replay
    // uses it to pick the frame the event is applied before.
    auto feed = [&](InputEvent e) {
        e.frame = nextFrame;
        InputRecording::apply(e, input);
        tape.note(e);
    };
    auto key = [&](Key k, bool down) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.key = k;
        e.down = down;
        feed(e);
    };
    // The d-pad wins over the stick, and left over right when both are held. With the stick at 1,
    // pressing d-pad left feeds -1, and letting go feeds 1 again without the stick having moved.
    auto axisFromPad = [&] {
        InputEvent e;
        e.kind = InputEvent::Kind::Axis;
        e.axis = dpadLeft_ ? -1.0f : dpadRight_ ? 1.0f : stickX_;
        feed(e);
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: r.quit = true; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat would feed a fresh press again and again while the key is held.
                if (ev.key.repeat) break;
                if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11) r.toggleFullscreen = true;
                if (auto k = keyFor(ev.key.keysym.sym)) key(*k, ev.type == SDL_KEYDOWN);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                // Motion has no button of its own, so only presses and releases are held to the
                // left button.
                if (ev.type != SDL_MOUSEMOTION && ev.button.button != SDL_BUTTON_LEFT) break;
                // SDL also makes mouse events out of touches. Those fingers arrive as finger
                // events below, and would otherwise be fed twice.
                if ((ev.type == SDL_MOUSEMOTION ? ev.motion.which : ev.button.which) == SDL_TOUCH_MOUSEID) break;
                // Motion takes the held state from its button mask, so a drag stays down from one
                // move to the next.
                bool down = ev.type == SDL_MOUSEMOTION ? (ev.motion.state & SDL_BUTTON_LMASK) != 0
                                                       : ev.type == SDL_MOUSEBUTTONDOWN;
                Vec2 screen = ev.type == SDL_MOUSEMOTION ? Vec2{float(ev.motion.x), float(ev.motion.y)}
                                                         : Vec2{float(ev.button.x), float(ev.button.y)};
                InputEvent e;
                e.kind = InputEvent::Kind::Pointer;
                e.position = toCanvas(screen);
                e.down = down;
                feed(e);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Finger positions are 0..1 of the window; the caller maps window pixels.
                int w = 0, h = 0;
                // If the window is not found, w and h stay 0 and the touch lands at the window's
                // origin. Otherwise x 0.25 in a 1920 wide window becomes pixel 480.
                if (SDL_Window* win = SDL_GetWindowFromID(ev.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
                Vec2 screen{ev.tfinger.x * float(w), ev.tfinger.y * float(h)};
                InputEvent e;
                e.kind = InputEvent::Kind::Touch;
                // SDL's finger ids are 64-bit; the low 31 bits fit a non-negative int, and the
                // same finger gives the same number from down to up.
                e.finger = static_cast<int>(ev.tfinger.fingerId & 0x7fffffff);
                e.position = toCanvas(screen);
                e.down = ev.type != SDL_FINGERUP;
                feed(e);
                break;
            }
            // In this event "which" is a device index; in the removal event below it is an
            // instance id.
            case SDL_CONTROLLERDEVICEADDED: openController(ev.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = controllers_.find(ev.cdevice.which);
                if (it != controllers_.end()) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                    controllers_.erase(it);
                    // Directions held on the pad are let go here, or the axis could stay at -1
                    // after it is unplugged. The fields are cleared before axisFromPad so that it
                    // feeds 0.
                    stickX_ = 0.0f;
                    dpadLeft_ = dpadRight_ = false;
                    axisFromPad();
                    // stickY_ is cleared only after this, as its sign tells which menu key is
                    // down.
                    if (stickY_ != 0.0f) key(stickY_ < 0.0f ? Key::MenuUp : Key::MenuDown, false);
                    stickY_ = 0.0f;
                    Log::info("gamepad disconnected");
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
                // These two feed the axis and leave the switch before buttonFor.
                if (ev.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) { dpadLeft_ = down; axisFromPad(); break; }
                if (ev.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) { dpadRight_ = down; axisFromPad(); break; }
                if (auto k = buttonFor(ev.cbutton.button)) key(*k, down);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    const float v = static_cast<float>(ev.caxis.value) / 32767.0f;
                    // The stick acts as a key: a raw value of 16384 is the first to count as down
                    // (16384 / 32767 is just above 0.5), while 16383 is still the centre.
                    const float next = v > 0.5f ? 1.0f : v < -0.5f ? -1.0f : 0.0f;  // SDL's y grows downwards
                    // The stick sends many small movements; only a change of zone feeds anything.
                    // A flick from up straight to down releases MenuUp first, then presses
                    // MenuDown, so both are not held at once.
                    if (next != stickY_) {
                        if (stickY_ != 0.0f) key(stickY_ < 0.0f ? Key::MenuUp : Key::MenuDown, false);
                        if (next != 0.0f) key(next < 0.0f ? Key::MenuUp : Key::MenuDown, true);
                        stickY_ = next;
                    }
                    break;
                }
                if (ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) break;
                float v = static_cast<float>(ev.caxis.value) / 32767.0f;
                float next = v > 0.5f ? 1.0f : v < -0.5f ? -1.0f : 0.0f;  // a dead zone, then digital
                // stickX_ is kept up to date even while the d-pad overrides it, so the right value
                // is there when the d-pad is released.
                if (next != stickX_) {
                    stickX_ = next;
                    axisFromPad();
                }
                break;
            }
            default: break;
        }
    }
    return r;
}

}  // namespace hl
