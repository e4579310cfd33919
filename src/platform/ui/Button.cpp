#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/OperationCall.h"
#include "platform/core/Log.h"
#include "platform/ui/ButtonBindingField.h"
#include "platform/ui/CanvasGroup.h"

namespace hl {

void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("onClick", &Button::onClick);
    t.operation("Click", [](Button& b, const OperationArg&) { b.click(); });
}

bool Button::isInteractable() const {
    return interactable && CanvasGroup::effectiveInteractable(gameObject());
}

bool Button::pressed() const {
    return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.inside; });
}

Color Button::currentTint() const {
    if (!isInteractable()) return disabledColor;
    return pressed() ? pressedColor : normalColor;
}

bool Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return false;
    invokeBindings();
    // A copy: a listener may add or remove listeners (a menu rebuilding itself).
    auto listeners = listeners_;
    for (auto& l : listeners)
        if (l) l();
    return true;
}

void Button::invokeBindings() {
    // A copy: a binding may load a scene or change this very list.
    auto bindings = onClick;
    for (const auto& b : bindings) {
        if (b.operation.empty()) continue;  // a broken entry, already reported when the scene loaded
        GameObject* target = b.target.get();
        if (!target) {
            Log::warning("button '{}': onClick target of '{}' is missing", gameObject().name(), b.operation);
            continue;
        }
        if (!callOperationOn(*target, b.operation))
            Log::warning("button '{}': no component of '{}' has the operation '{}'", gameObject().name(),
                         target->name(), b.operation);
    }
}

void Button::onPointerDown(const PointerEvent& e) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.id == e.fingerId; });
    fingers_.push_back({e.fingerId, true});
}

void Button::onPointerUp(const PointerEvent& e) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.id == e.fingerId; });
}

void Button::onPointerEnter(const PointerEvent& e) {
    for (auto& f : fingers_)
        if (f.id == e.fingerId) f.inside = true;
}

void Button::onPointerExit(const PointerEvent& e) {
    for (auto& f : fingers_)
        if (f.id == e.fingerId) f.inside = false;
}

void Button::onPointerClick(const PointerEvent&) {
    // One press, one click: the input reports a mouse press as touch 0 as
    // well (and a touch screen's finger as the mouse), so the same press
    // arrives twice in one frame, and a switch pressed twice stays as it was.
    const Engine* e = Engine::currentOrNull();
    const std::int64_t frame = e ? e->clock().frame() : -1;
    if (e && frame == lastPointerClickFrame_) return;
    lastPointerClickFrame_ = frame;
    click();
}

void Button::onDisable() { fingers_.clear(); }

}  // namespace hl
