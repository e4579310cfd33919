#pragma once
// A spring board: the chicken that lands on it (or walks into it) is thrown
// straight up, whatever its fall speed was.
#include "platform/core/ComponentDecl.h"

namespace hl {

class Animator;

class Spring : public Component {
public:
    static constexpr const char* kTriggerState = "Spring_Trigger";

    float jumpSpeed = 5.0f;  // the upward impulse
    Ref<Animator> animator;  // on the spring or its picture
    int bounces = 0;         // for the driver

    static void describe(TypeBuilder<Spring>& t);

    void awake() override;
    void onTriggerEnter(const ContactReport& report) override;
};

}  // namespace hl
