/*
 * Tracks which button of a group holds the focus and which ones may hold it. reachable() builds
 * its list anew at each call; cameUp() and keepValid() choose from it and set their choice through
 * focus(), which keeps focusedName in step with focused_. cameUp() belongs to the moment the group
 * takes the front, keepValid() to every step while it stays there.
 */
#include "platform/ui/FocusGroup.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace hl {

void FocusGroup::describe(TypeBuilder<FocusGroup>& t) {
    t.field("buttons", &FocusGroup::buttons)
        .field("frameOn", &FocusGroup::frameOn)
        .field("first", &FocusGroup::first)
        .field("back", &FocusGroup::back)
        .field("modal", &FocusGroup::modal)
        .field("priority", &FocusGroup::priority)
        .field("leaveUpDown", &FocusGroup::leaveUpDown)
        .field("leavePlayKeys", &FocusGroup::leavePlayKeys)
        .field("rememberFocus", &FocusGroup::rememberFocus)
        .field("frameSprite", &FocusGroup::frameSprite)
        .field("frameColor", &FocusGroup::frameColor)
        .field("framePadding", &FocusGroup::framePadding)
        .runtimeField("focusedName", &FocusGroup::focusedName)
        .runtimeField("frameShown", &FocusGroup::frameShown);
}

namespace {

bool canRest(const Button* b) {
    // Alpha does not count: a blinking row of buttons keeps its focus.
    if (!b || b->isDestroyed() || !b->isActiveAndEnabled() || !b->isInteractable()) return false;
    const RectTransform* rt = b->gameObject().getComponent<RectTransform>();
    if (!rt) return false;
    const Rect r = rt->worldRect();
    return r.w > 0.0f && r.h > 0.0f;
}

}  // namespace

bool FocusGroup::isLive() const {
    if (isDestroyed() || !isActiveAndEnabled()) return false;
    return CanvasGroup::effectiveInteractable(gameObject());
}

std::vector<Button*> FocusGroup::reachable() const {
    std::vector<Button*> out;
    // A filled list is the whole answer, even if none of its buttons can rest: the children are
    // not searched then. Its order matters, as the front entry is the fallback focus.
    if (!buttons.empty()) {
        for (const Ref<Button>& b : buttons)
            if (canRest(b.get())) out.push_back(b.get());
        return out;
    }
    for (Button* b : gameObject().getComponentsInChildren<Button>())
        if (canRest(b)) out.push_back(b);
    return out;
}

const GameObject& FocusGroup::frameTargetOf(const Button& button) const {
    // Paired by index, and frameOn may be shorter: with three buttons and one entry, only
    // buttons[0] can be framed elsewhere. A null entry means the button itself.
    for (std::size_t i = 0; i < buttons.size() && i < frameOn.size(); ++i)
        if (buttons[i].get() == &button && frameOn[i]) return *frameOn[i];
    return button.gameObject();
}

Button* FocusGroup::focused() const { return focused_.get(); }

// Takes the button without checking that it is reachable; the next keepValid() replaces one that
// is not. The name is a copy taken now.
void FocusGroup::focus(Button* button) {
    focused_.reset(button);
    focusedName = button ? button->gameObject().name() : std::string();
}

void FocusGroup::cameUp() {
    const std::vector<Button*> now = reachable();
    auto has = [&](const Button* b) { return b && std::find(now.begin(), now.end(), b) != now.end(); };
    if (rememberFocus && has(focused_.get())) return;
    if (has(first.get())) focus(first.get());
    else focus(now.empty() ? nullptr : now.front());
}

void FocusGroup::keepValid() {
    const std::vector<Button*> now = reachable();
    if (focused_ && std::find(now.begin(), now.end(), focused_.get()) != now.end()) return;
    // With A, B and C reachable, first = B and the focus on C, hiding C moves the focus to B; with
    // B gone too it goes to A, and with none left it is cleared. A null first never matches,
    // because canRest() keeps nulls out of the list.
    Button* next = std::find(now.begin(), now.end(), first.get()) != now.end() ? first.get() : nullptr;
    focus(next ? next : (now.empty() ? nullptr : now.front()));
}

}  // namespace hl
