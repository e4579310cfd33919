#pragma once
// A bear trap on the ground: the chicken that steps in is caught where the
// trap lies (snapped to it, stopped) and dies, unless its shield takes the
// hit. Once shut the trap stays shut; only the foresight's Reset opens it.
// Its pictures are the stage's shared ones (ObjectManager).
#include <string>

#include "platform/core/ComponentDecl.h"
#include "stage/ResetAbleTrap.h"

namespace hl {

class Rigidbody2D;
class SpriteRenderer;

class BearTrap : public ResetAbleTrap {
public:
    static constexpr float kSnapVolume = 0.8f;
    // Shut, the jaws are drawn over the caught chicken; open, under it.
    static constexpr int kShutSortingOrder = 18;
    static constexpr int kOpenSortingOrder = 4;

    Ref<Rigidbody2D> playerRb;  // the chicken's body, taken before the first frame
    bool isTrigger = false;     // shut
    Ref<SpriteRenderer> spriteRenderer;

    static void describe(TypeBuilder<BearTrap>& t);

    void Reset() override;

    void awake() override;
    void start() override;
    void onTriggerEnter(const ContactReport& report) override;
};

}  // namespace hl
