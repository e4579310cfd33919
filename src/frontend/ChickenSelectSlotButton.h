#pragma once
// Hooks one button of the chicken select screen to StartPanel with its own
// place in the picture (0..4), or -1 for the panel's close control: a button's
// data binding carries no number, so the number lives here.
#include "platform/core/ComponentDecl.h"

namespace hl {

class ChickenSelectScript;

class ChickenSelectSlotButton : public Component {
public:
    Ref<ChickenSelectScript> script;
    int selectIdx = -1;

    static void describe(TypeBuilder<ChickenSelectSlotButton>& t);

    void awake() override;
    void Press();
};

}  // namespace hl
