#pragma once
// A save point: the first one the chicken touches in a stage attempt makes
// every later attempt (after a death) begin there, and all save points of
// the stage show lit from then on.
#include "platform/core/ComponentDecl.h"

namespace hl {

class Animator;

class SavePointFlag : public Component {
public:
    Ref<Animator> animator;

    static constexpr const char* kLitState = "SavePoint_Off_to_On";

    static void describe(TypeBuilder<SavePointFlag>& t);

    void awake() override;
    void start() override;
    void onTriggerEnter(const ContactReport& other) override;
};

}  // namespace hl
