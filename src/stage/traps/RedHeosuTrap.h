#pragma once
// The red scarecrow: it topples onto the chicken that walks up to it, which
// is held under it and dies unless its shield takes the hit. It stays down
// until the foresight's Reset stands it up again.
#include "platform/core/ComponentDecl.h"
#include "stage/ResetAbleTrap.h"

namespace hl {

class Animator;
class Rigidbody2D;

class RedHeosuTrap : public ResetAbleTrap {
public:
    static constexpr const char* kTriggerState = "RedHeosu_Trigger";
    static constexpr const char* kIdleState = "RedHeosu_Idle";
    static constexpr float kFallVolume = 1.0f;

    Ref<Rigidbody2D> playerRb;  // the chicken's body, taken before the first frame
    bool isTrigger = false;     // toppled
    Ref<Animator> animator;

    static void describe(TypeBuilder<RedHeosuTrap>& t);

    void Reset() override;

    void awake() override;
    void start() override;
    void onTriggerEnter(const ContactReport& report) override;
};

}  // namespace hl
