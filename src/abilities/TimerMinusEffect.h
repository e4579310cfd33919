#pragma once
// The little number beside the stage timer that says how many timer seconds
// were just taken ("-10" in red) or given ("+30" in the timer's colour). It
// slides down 100 units in a second and fades out between 0.6 s and 1.4 s.
// Callers change the timer themselves; this only shows the number.
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace hl {

class UiText;

class TimerMinusEffect : public Component {
public:
    static constexpr Vec2 kStart{0.0f, -20.0f};
    static constexpr float kEndY = -120.0f;

    Ref<UiText> text;

    static void describe(TypeBuilder<TimerMinusEffect>& t);

    void awake() override;

    // The display as a sequence for the caller to start on its own component,
    // so that it stops with the caller: startSequence(effect->OnEffect(10, true)).
    Task OnEffect(int usingTime, bool isMinus);
    // The same, run on this object; "OnEffect" by name is a gain (the time
    // item), "OnEffectMinus" a cost.
    void ShowGain(int usingTime);
    void ShowCost(int usingTime);

private:
    void fadeTo(Color target, float seconds);

    TweenHandle slide_;
    TweenHandle fade_;
};

}  // namespace hl
