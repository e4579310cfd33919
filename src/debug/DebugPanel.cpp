/*
 * Shows the saved keys as text and handles the panel's buttons; both ways of changing scene reset
 * the pool before they load.
 */
#include "debug/DebugPanel.h"

#include "debug/DevelopmentOnly.h"
#include "debug/SavedKeysSetDebug.h"
#include "flow/PoolManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiText.h"

namespace hl {

void DebugPanel::describe(TypeBuilder<DebugPanel>& t) {
    t.field("keysText", &DebugPanel::keysText)
        .field("scrollReset", &DebugPanel::scrollReset)
        .operation("ToggleScrollReset", &DebugPanel::ToggleScrollReset)
        .operation("BackToTitle", &DebugPanel::BackToTitle)
        .operation("OpenPanel", &DebugPanel::OpenPanel);
}

void DebugPanel::update() {
    // Read anew on each update, so a key changed while the panel is open shows up without any
    // notice to this component.
    if (UiText* text = keysText.get()) text->setText(SavedKeysSetDebug::savedKeysText());
}

void DebugPanel::ToggleScrollReset() {
    // Flips the object's own flag, so a second press undoes the first.
    if (GameObject* reset = scrollReset.get()) reset->setActive(!reset->activeSelf());
}

void DebugPanel::BackToTitle() {
    PoolManager::ResetPool();
    engine().scenes().loadScene("Title");
}

void DebugPanel::OpenPanel() {
    // The button alone does not open the panel: outside a development start the press does
    // nothing.
    if (!DevelopmentOnly::developmentStart) return;
    PoolManager::ResetPool();
    engine().scenes().loadScene("DebugPanel");
}

}  // namespace hl
