#pragma once
// The return button of a pause menu sub-page: closes one page, opens another.
#include "platform/core/ComponentDecl.h"

namespace hl {

class OptionUIManager;
class CanvasGroup;

class SettingExitBtn : public Component {
public:
    Ref<OptionUIManager> optionUIManager;
    Ref<CanvasGroup> closePanel;
    Ref<CanvasGroup> openPanel;

    static void describe(TypeBuilder<SettingExitBtn>& t);

    // The click is attached as soon as the page first shows, so a press in
    // that same frame already counts.
    void awake() override;
};

}  // namespace hl
