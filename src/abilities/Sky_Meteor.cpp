/*
 * Starts one endless coroutine for each listed star, so the stars keep separate rhythms and one
 * ending does not stop the others.
 */
#include "abilities/Sky_Meteor.h"

#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace hl {

void Sky_Meteor::describe(TypeBuilder<Sky_Meteor>& t) {
    t.field("Hmeteors", &Sky_Meteor::Hmeteors)
        .field("Mmeteors", &Sky_Meteor::Mmeteors)
        .field("Lmeteors", &Sky_Meteor::Lmeteors);
}

void Sky_Meteor::start() {
    for (const Ref<Animator>& a : Hmeteors) startSequence(MeteorAnimation(3, a));
    for (const Ref<Animator>& a : Mmeteors) startSequence(MeteorAnimation(2, a));
    for (const Ref<Animator>& a : Lmeteors) startSequence(MeteorAnimation(1, a));
}

// high is exclusive, so 10 and 12 give 10 or 11. Sizes other than 3 and 2 count as small.
void Sky_Meteor::waitRange(int size, int& low, int& high) {
    switch (size) {
        case 3: low = 10, high = 12; break;
        case 2: low = 6, high = 9; break;
        default: low = 4, high = 6; break;
    }
}

Task Sky_Meteor::MeteorAnimation(int size, Ref<Animator> animator) {
    const char* state = size == 3 ? kHugeState : size == 2 ? kMiddleState : kSmallState;
    int low = 0, high = 0;
    waitRange(size, low, high);
    for (;;) {
        // The wait comes before the first streak, so the sky starts quiet, and each pass draws a
        // new one. The animator is looked up afterwards because it may vanish meanwhile.
        co_await WaitSeconds{static_cast<double>(engine().random().range(low, high))};
        // A star taken out of the sky ends its own loop.
        Animator* a = animator.get();
        if (!a) co_return;
        a->play(state);
    }
}

}  // namespace hl
