#pragma once
// The temple door at the end of the last stage: the last chicken walks in,
// the music fades, the chicken stands still, the screen goes black and the
// ending story begins.
#include "platform/core/ComponentDecl.h"
#include "platform/core/Ref.h"

namespace hl {

class CanvasGroup;

class Ending_TempleDoor : public Component {
public:
    Ref<CanvasGroup> mobileControllerGroup;  // the on-screen controls
    bool isTrigger = false;

    static void describe(TypeBuilder<Ending_TempleDoor>& t);

    void onTriggerEnter(const ContactReport& contact) override;
};

}  // namespace hl
