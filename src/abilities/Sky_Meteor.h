#pragma once
// Shooting stars on a night sky: every star of the three sizes plays its
// streak now and then, each on its own random wait (large ones every 10 or
// 11 s, middle ones every 6 to 8 s, small ones every 4 or 5 s).
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace hl {

class Animator;

class Sky_Meteor : public Component {
public:
    static constexpr const char* kHugeState = "HugeStar";
    static constexpr const char* kMiddleState = "MiddleStar";
    static constexpr const char* kSmallState = "SmallStar";

    std::vector<Ref<Animator>> Hmeteors;
    std::vector<Ref<Animator>> Mmeteors;
    std::vector<Ref<Animator>> Lmeteors;

    static void describe(TypeBuilder<Sky_Meteor>& t);

    void start() override;

    // One star, forever: a random wait for its size (3 large, 2 middle, 1 small), then its streak.
    Task MeteorAnimation(int size, Ref<Animator> animator);

    // The whole seconds a star of `size` waits: [low, high).
    static void waitRange(int size, int& low, int& high);
};

}  // namespace hl
