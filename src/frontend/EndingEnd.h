#pragma once
// Sits switched off at the end of each chapter cutscene's timeline; switched
// on, the cutscene is over and the chicken select comes next.
#include "platform/core/ComponentDecl.h"

namespace hl {

class EndingEnd : public Component {
public:
    static void describe(TypeBuilder<EndingEnd>&) {}

    void onEnable() override;

private:
    bool done_ = false;
};

}  // namespace hl
