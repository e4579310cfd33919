#pragma once
// The "quit the game?" popup of the back key outside play. One lives for the
// whole run: the first one kept across scene loads, later copies remove
// themselves. In "InGame" the back key belongs to the pause menu, and on the
// loading screen it does nothing.
#include "platform/core/ComponentDecl.h"

namespace hl {

class CanvasGroup;

class ShutDownPopup : public Component {
public:
    Ref<CanvasGroup> popup;
    bool popupIsOpen = false;

    static void describe(TypeBuilder<ShutDownPopup>& t);

    void awake() override;
    void update() override;

    void PopupOpen();
    void GameShutDown();
};

}  // namespace hl
