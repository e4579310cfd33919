#pragma once
// The developers' panel scene ("DebugPanel", reached from the title's debug
// button in a development start): it shows the stored progress as the
// saved-keys row would print it, and leaves for the title.
#include "platform/core/ComponentDecl.h"

namespace hl {

class GameObject;
class UiText;

class DebugPanel : public Component {
public:
    Ref<UiText> keysText;         // the stored progress, kept current
    Ref<GameObject> scrollReset;  // the offset reset, switched by a button

    static void describe(TypeBuilder<DebugPanel>& t);

    void update() override;
    void BackToTitle();
    void OpenPanel();  // the title's debug button
    void ToggleScrollReset();
};

}  // namespace hl
