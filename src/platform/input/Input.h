#pragma once
// The player's controls as the game reads them each frame: keys held, pressed
// and released this frame, the "Jump" button, the "Horizontal" axis (raw and
// smoothed), the primary pointer and the touch list.
//
// Devices (keyboard, gamepad, touch, the test driver, a replay) only *feed*
// the raw state; edges and smoothing are worked out once per frame in
// beginFrame, so every reader in a frame sees the same answers.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace hl {

// Enter presses a menu's focused button (as Jump does); Back is the gamepad's
// east button, which goes back in menus and does nothing in play. MenuUp and
// MenuDown are the stick pushed up or down: only menus read them, so leaning
// on the stick while running never opens the overlay that Up and Down open.
enum class Key : std::uint8_t { Left, Right, Up, Down, Jump, K, L, Escape, Enter, Back, MenuUp, MenuDown, Count };

std::optional<Key> keyFromName(std::string_view name);
const char* keyName(Key key);

struct Touch {
    int fingerId = 0;
    // Canvas reference units, origin bottom-left, y up: 0..1920 x 0..1080 is
    // the centred 16:9 area; a wider screen reaches past it on both sides
    // (x = -210..2130 on a 2340x1080 phone), a taller one above and below.
    Vec2 position{};
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

class Input : public EngineSystem {
public:
    static Input* instance();  // the input of the running engine, if any
    Input();
    ~Input() override;

    // --- reading (game code) ---
    bool getKey(Key k) const { return held_[idx(k)] && !taken_[idx(k)]; }
    bool getKeyDown(Key k) const { return held_[idx(k)] && !prevHeld_[idx(k)] && !taken_[idx(k)]; }
    bool getKeyUp(Key k) const { return !held_[idx(k)] && prevHeld_[idx(k)] && !taken_[idx(k)]; }

    // A menu or dialog in front takes a key: from now until the frame after
    // its release, every other reader sees it up (no press, no hold, no
    // release), so the game behind a dialog never acts on its keys.
    // A key that is up is left alone: its next press is seen as usual.
    void take(Key k) {
        if (held_[idx(k)]) taken_[idx(k)] = true;
    }
    bool taken(Key k) const { return taken_[idx(k)]; }
    bool getButton(std::string_view name) const;      // "Jump"
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    float getAxisRaw(std::string_view name) const;    // "Horizontal": -1, 0 or 1
    float getAxis(std::string_view name) const;       // smoothed

    bool pointerPressed() const { return pointerHeld_ && !prevPointerHeld_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerReleased() const { return !pointerHeld_ && prevPointerHeld_; }
    Vec2 pointerPosition() const { return pointerPos_; }
    const std::vector<Touch>& touches() const { return touches_; }

    // --- feeding (devices, driver, replay) ---
    void setKey(Key k, bool down) { rawKeys_[idx(k)] = down; }
    void setAxis(float value);  // analog horizontal (stick or driver), -1..1
    void setPointer(Vec2 canvasPos, bool down);
    void setTouch(int fingerId, Vec2 canvasPos, bool down);
    void releaseAll();

    // Called by the engine at the start of each frame.
    void beginFrame(Engine& engine) override;

    // How fast the smoothed axis follows its target (units per second).
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;
    // Fingers tracked at once, as phones do (ten); a further finger is ignored
    // until one lifts, so a flood of finger ids cannot slow every frame.
    static constexpr std::size_t kMaxTouches = 10;

private:
    static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
    float rawHorizontal() const;

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> rawKeys_{};
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> prevHeld_{};
    std::array<bool, kKeys> taken_{};
    float analogAxis_ = 0.0f;
    float rawAxis_ = 0.0f;
    float smoothAxis_ = 0.0f;
    Vec2 rawPointerPos_{};
    bool rawPointerDown_ = false;
    Vec2 pointerPos_{};
    bool pointerHeld_ = false;
    bool prevPointerHeld_ = false;
    struct RawTouch {
        int id;
        Vec2 pos;
        bool down;
    };
    std::vector<RawTouch> rawTouches_;
    std::vector<Touch> touches_;
    Input* previousInstance_ = nullptr;
};

}  // namespace hl
