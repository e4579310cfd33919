#pragma once
// A slippery surface (ice): while the chicken stands on it, it keeps gliding
// the way it was last steered; stepping off ends the glide.
#include "platform/core/ComponentDecl.h"

namespace hl {

class SlideTrap : public Component {
public:
    static void describe(TypeBuilder<SlideTrap>& t);

    void onContactEnter(const ContactReport& report) override;
    void onContactExit(const ContactReport& report) override;
};

}  // namespace hl
