/*
 * Opens a quit popup on Escape, and quits the game through GameShutDown. Before that, awake()
 * settles which copy survives: the survivor is kept across scene loads, so update() runs in later
 * scenes too. popupIsOpen is the shared state that PopupOpen flips and update() checks.
 */
#include "flow/ShutDownPopup.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace hl {

void ShutDownPopup::describe(TypeBuilder<ShutDownPopup>& t) {
    t.field("popup", &ShutDownPopup::popup).runtimeField("popupIsOpen", &ShutDownPopup::popupIsOpen);
    t.operation("PopupOpen", &ShutDownPopup::PopupOpen).operation("GameShutDown", &ShutDownPopup::GameShutDown);
}

void ShutDownPopup::awake() {
    // The popup that came first (carried over from an earlier scene) stays.
    for (ShutDownPopup* other : engine().scene().findObjectsOfType<ShutDownPopup>(true)) {
        // Copies already marked destroyed do not count as rivals; otherwise this one would give
        // way to a popup that is itself on its way out, and none would be left.
        if (other != this && !other->isDestroyed() && !other->gameObject().isDestroyed()) {
            engine().destroy(&gameObject());
            return;
        }
    }
    engine().dontDestroyOnLoad(&gameObject());
}

void ShutDownPopup::update() {
    const std::string& scene = engine().scene().name();
    // An open popup also ends the check here, so Escape opens it but does not close it; closing
    // takes another PopupOpen call.
    if (scene == "InGame" || scene == "Loading" || popupIsOpen) return;
    const Input* input = Input::instance();
    if (input && input->getKeyDown(Key::Escape)) PopupOpen();
}

void ShutDownPopup::PopupOpen() {
    popupIsOpen = !popupIsOpen;
    CanvasGroup* group = popup.get();
    if (!group) return;
    group->setAlpha(popupIsOpen ? 1.0f : 0.0f);
    group->setBlocksRaycasts(popupIsOpen);
    group->setInteractable(popupIsOpen);
}

void ShutDownPopup::GameShutDown() {
    Log::info("quit from the quit popup");
    engine().quit();
}

}  // namespace hl
