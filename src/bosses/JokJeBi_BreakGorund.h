#pragma once
// A piece of ground in the weasel boss's way: solid to the chicken, it
// shatters into stone chips when the boss runs into it.
#include "platform/core/ComponentDecl.h"

namespace hl {

class JokJeBi_BreakGorund : public Component {
public:
    static void describe(TypeBuilder<JokJeBi_BreakGorund>& t);

    void onTriggerEnter(const ContactReport& report) override;
};

}  // namespace hl
