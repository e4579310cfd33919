/*
 * Forwards a click on its own button to OptionUIManager::OnBtn as EXITPANEL, with closePanel to
 * hide and openPanel to show; without a Button on the same object nothing is attached, and without
 * a manager the click does nothing.
 */
#include "frontend/SettingExitBtn.h"

#include "frontend/OptionUIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace hl {

void SettingExitBtn::describe(TypeBuilder<SettingExitBtn>& t) {
    t.field("optionUIManager", &SettingExitBtn::optionUIManager)
        .field("closePanel", &SettingExitBtn::closePanel)
        .field("openPanel", &SettingExitBtn::openPanel);
}

void SettingExitBtn::awake() {
    Button* button = gameObject().getComponent<Button>();
    if (!button) return;
    Ref<SettingExitBtn> self(this);
    button->addListener([self] {
        if (!self || !self->optionUIManager) return;
        self->optionUIManager->OnBtn(OptionBtnIdx::EXITPANEL, self->closePanel.get(), self->openPanel.get());
    });
}

}  // namespace hl
