/*
 * Turns input that arrives at any moment into a state that holds for one frame. The setters write
 * only raw values; beginFrame, called once per frame, copies them into the held state and derives
 * the axes and touch phases by comparing with the frame before. The most recently built Input is
 * the one instance() returns.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace hl {

namespace {
Input* gInstance = nullptr;
// Indexed by the value of Key, so the order must match the enum. Too few names would leave null
// pointers at the end, which keyFromName would then compare.
constexpr std::array<const char*, static_cast<std::size_t>(Key::Count)> kNames = {
    "Left", "Right", "Up", "Down", "Jump", "K", "L", "Escape", "Enter", "Back", "MenuUp", "MenuDown"};
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

const char* keyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

Input* Input::instance() { return gInstance; }

Input::Input() : previousInstance_(gInstance) { gInstance = this; }

// Puts back the instance that was current before this one. This needs instances to be destroyed in
// the reverse order of their creation, since the earlier one is held by plain pointer.
Input::~Input() {
    if (gInstance == this) gInstance = previousInstance_;
}

bool Input::getButton(std::string_view name) const { return name == "Jump" && getKey(Key::Jump); }
bool Input::getButtonDown(std::string_view name) const { return name == "Jump" && getKeyDown(Key::Jump); }
bool Input::getButtonUp(std::string_view name) const { return name == "Jump" && getKeyUp(Key::Jump); }

float Input::getAxisRaw(std::string_view name) const { return name == "Horizontal" ? rawAxis_ : 0.0f; }
float Input::getAxis(std::string_view name) const { return name == "Horizontal" ? smoothAxis_ : 0.0f; }

void Input::setAxis(float value) { analogAxis_ = std::clamp(value, -1.0f, 1.0f); }

void Input::setPointer(Vec2 canvasPos, bool down) {
    rawPointerPos_ = canvasPos;
    rawPointerDown_ = down;
}

// A lifted finger keeps its entry, marked as up, until beginFrame has reported it. A release from
// an unknown finger is ignored, as is a new finger beyond kMaxTouches.
void Input::setTouch(int fingerId, Vec2 canvasPos, bool down) {
    auto it = std::find_if(rawTouches_.begin(), rawTouches_.end(), [&](const RawTouch& t) { return t.id == fingerId; });
    if (it != rawTouches_.end()) *it = {fingerId, canvasPos, down};
    else if (down && rawTouches_.size() < kMaxTouches) rawTouches_.push_back({fingerId, canvasPos, down});
}

void Input::releaseAll() {
    rawKeys_.fill(false);
    analogAxis_ = 0.0f;
    rawPointerDown_ = false;
    // Entries are marked rather than erased, so the next beginFrame still reports these touches as
    // Ended.
    for (auto& t : rawTouches_) t.down = false;
}

float Input::rawHorizontal() const {
    float keys = (rawKeys_[idx(Key::Right)] ? 1.0f : 0.0f) - (rawKeys_[idx(Key::Left)] ? 1.0f : 0.0f);
    // Keys win over the analog value, which counts only when neither or both of Left and Right are
    // held.
    float v = keys != 0.0f ? keys : analogAxis_;
    // The raw axis is digital, as the game's walking expects: -1, 0 or 1.
    if (v > 0.19f) return 1.0f;
    // Values from -0.19 to 0.19 count as rest; 0.2 already gives a full 1.
    if (v < -0.19f) return -1.0f;
    return 0.0f;
}

void Input::beginFrame(Engine& engine) {
    // The old state must be saved before it is overwritten, or changes between frames could not be
    // told.
    prevHeld_ = held_;
    held_ = rawKeys_;
    // A taken key is given back once its release frame has passed: a key
    // that was up last frame is free (a new press is seen by everyone).
    for (std::size_t i = 0; i < kKeys; ++i)
        if (!prevHeld_[i]) taken_[i] = false;
    prevPointerHeld_ = pointerHeld_;
    pointerHeld_ = rawPointerDown_;
    pointerPos_ = rawPointerPos_;

    rawAxis_ = rawHorizontal();
    // The smoothed axis moves toward the raw one at a fixed rate, on real
    // time, and snaps through zero when the direction reverses.
    float dt = static_cast<float>(engine.clock().realDelta());
    // From 0.6 with raw -1, the value drops to 0 and starts towards -1 in this same frame.
    if (rawAxis_ != 0.0f && smoothAxis_ != 0.0f && (rawAxis_ > 0.0f) != (smoothAxis_ > 0.0f)) smoothAxis_ = 0.0f;
    float rate = rawAxis_ != 0.0f ? kAxisSensitivity : kAxisGravity;
    smoothAxis_ = moveTowards(smoothAxis_, rawAxis_, rate * dt);

    // Touches: Began/Moved/Stationary/Ended from the previous frame's list.
    std::vector<Touch> next;
    for (const auto& raw : rawTouches_) {
        auto prev = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == raw.id; });
        // A finger id seen again after Ended counts as a new touch and gets Began.
        bool wasDown = prev != touches_.end() && prev->phase != Touch::Phase::Ended;
        if (raw.down) {
            Touch::Phase phase = !wasDown ? Touch::Phase::Began
                                 : (prev->position == raw.pos ? Touch::Phase::Stationary : Touch::Phase::Moved);
            next.push_back({raw.id, raw.pos, phase});
        } else if (wasDown) {
            next.push_back({raw.id, raw.pos, Touch::Phase::Ended});
        }
    }
    // Done after the loop, so a lifted finger is reported as Ended in exactly one frame.
    std::erase_if(rawTouches_, [](const RawTouch& t) { return !t.down; });
    touches_ = std::move(next);
}

}  // namespace hl
