#pragma once
// A pressable widget. A click calls every onClick binding from data (an
// operation by name on the target object: the first of its components whose
// type knows the operation) and then every listener added from code.
// The Graphic on the same object is tinted by the button's state.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentDecl.h"
#include "platform/ui/ButtonBinding.h"
#include "platform/ui/PointerHandler.h"

namespace hl {

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<ButtonBinding> onClick;

    static void describe(TypeBuilder<Button>& t);

    void setInteractable(bool on) { interactable = on; }
    // Own flag and every CanvasGroup above.
    bool isInteractable() const;
    bool pressed() const;
    Color currentTint() const;

    using Listener = std::function<void()>;
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    // Presses the button as a finger would (the test driver uses this);
    // false when the button is not interactable or not active.
    bool click();

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onDisable() override;

private:
    void invokeBindings();

    struct Finger {
        int id;
        bool inside;
    };
    std::vector<Finger> fingers_;  // fingers that went down on this button
    std::vector<Listener> listeners_;
    std::int64_t lastPointerClickFrame_ = -1;
};

}  // namespace hl
