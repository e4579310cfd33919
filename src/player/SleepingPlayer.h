#pragma once
// A sleeping chicken figure in a stage. It dies like the chicken when
// something deadly touches it, and its death costs a life the same way.
#include "platform/core/ComponentDecl.h"
#include "platform/core/Ref.h"

namespace hl {

class Animator;

class SleepingPlayer : public Component {
public:
    Ref<Animator> animator;
    Ref<Animator> bubbleAnimator;

    static void describe(TypeBuilder<SleepingPlayer>& t);

    void PlayerDeadAnimEnd();
    void BubbleAwake();

    void awake() override;
    void onTriggerEnter(const ContactReport& report) override;
    void onContactEnter(const ContactReport& report) override;

private:
    void touched(const ContactReport& report);
};

}  // namespace hl
