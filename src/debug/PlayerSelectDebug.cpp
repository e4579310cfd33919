/*
 * Ties a row of buttons to one handler, which recolours the row and then writes the pressed index
 * to the secure store. At start the stored index is read back and goes through the same colouring
 * step. A button's position in chickenUIBtns is its number throughout, so reordering the list
 * changes what an already stored value points to.
 */
#include "debug/PlayerSelectDebug.h"

#include "flow/SaveKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SecureStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace hl {

namespace {
constexpr Color kChosen{1.0f, 0.0f, 0.0f, 1.0f};
}

void PlayerSelectDebug::describe(TypeBuilder<PlayerSelectDebug>& t) {
    t.field("chickenUIBtns", &PlayerSelectDebug::chickenUIBtns)
        .runtimeField("highlighted", &PlayerSelectDebug::highlighted)
        .operation("DebugChickenChange",
                   [](PlayerSelectDebug& c, const OperationArg& a) { c.DebugChickenChange(a.intValue); });
}

void PlayerSelectDebug::start() {
    // The listener holds a Ref and tests it before the call, so a press after this component is
    // gone does nothing.
    Ref<PlayerSelectDebug> self(this);
    for (std::size_t i = 0; i < chickenUIBtns.size(); ++i)
        if (Button* b = chickenUIBtns[i].get())
            b->addListener([self, i] {
                if (self) self->DebugChickenChange(static_cast<int>(i));
            });
    const int stored = Preferences::secure().getInt(SaveKeys::debugStartChicken, 0);
    if (stored < 0 || stored >= static_cast<int>(chickenUIBtns.size()))
        Log::warning("saved key '{}': {} names no chicken button; none is marked", SaveKeys::debugStartChicken, stored);
    colour(stored);
}

void PlayerSelectDebug::colour(int number) {
    // Out of range becomes -1, which matches no index: with five buttons, 5 turns into -1 and the
    // loop below paints them all white.
    highlighted = number >= 0 && number < static_cast<int>(chickenUIBtns.size()) ? number : -1;
    for (std::size_t i = 0; i < chickenUIBtns.size(); ++i)
        if (Button* b = chickenUIBtns[i].get())
            if (auto* image = b->gameObject().getComponent<Image>())
                image->setColor(static_cast<int>(i) == highlighted ? kChosen : Color::white());
}

void PlayerSelectDebug::DebugChickenChange(int number) {
    if (number < 0 || number >= static_cast<int>(chickenUIBtns.size())) {
        Log::warning("debug chicken panel: {} names no chicken button", number);
        return;
    }
    colour(number);
    Preferences::secure().setInt(SaveKeys::debugStartChicken, number);
}

}  // namespace hl
