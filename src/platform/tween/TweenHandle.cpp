/*
 * Passes a typed start value to the tween, warning when the tween does not accept it.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/core/Log.h"

namespace hl {

TweenHandle& TweenHandle::applyFrom(const TweenValue& value) {
    return with([&](Tween& t) {
        if (!t.setFrom(value)) Log::warning("tween: start value of the wrong kind ignored");
    });
}

}  // namespace hl
