#pragma once
// Implemented by components that react to presses on their widget (or on a
// child widget without a handler of its own). Each finger is followed on its
// own: Up goes to the widget the finger went down on, Click only when the
// finger is lifted over that same widget.
#include "platform/ui/PointerEvent.h"

namespace hl {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
};

}  // namespace hl
