/*
 * Pops the object from 0.6 scale to full size each time it is enabled, then deactivates it after
 * `seconds` of real time. With popSeconds at 0 the pop is skipped but the hiding still happens.
 */
#include "flow/TimedHide.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/motion/Tweens.h"
#include "platform/tween/Easing.h"

namespace hl {

void TimedHide::describe(TypeBuilder<TimedHide>& t) {
    t.field("seconds", &TimedHide::seconds).field("popSeconds", &TimedHide::popSeconds);
}

void TimedHide::onEnable() {
    if (popSeconds > 0.0f) {
        gameObject().setLocalScale({0.6f, 0.6f});
        tweens::scaleTo(&gameObject(), 1.0f, popSeconds).setEase(Ease::OutBack).setUpdate(true);
    }
    startSequence(hideLater());
}

Task TimedHide::hideLater() {
    co_await WaitRealSeconds{seconds};
    gameObject().setActive(false);
}

}  // namespace hl
