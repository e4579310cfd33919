#pragma once
// The bubble over the sleeping body that the future foresight leaves behind.
// Its clips move it by root motion while it floats; once it wakes it is
// pinned beside the chicken's head.
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace hl {

class Animator;

class Ability1_SleepBubble : public Component {
public:
    static constexpr Vec2 kAwakePosition{1.51f, 1.19f};

    Ref<Animator> animator;

    static void describe(TypeBuilder<Ability1_SleepBubble>& t);

    void awake() override;
    // Animation events of the bubble's clips.
    void BubbleAwake();
    void BubbleIdle();
};

}  // namespace hl
