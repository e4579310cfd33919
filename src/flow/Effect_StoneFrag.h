#pragma once
// Stone chips where a rock, a trap piece or a stretch of ground shatters;
// the crack is heard one frame after the chips appear.
#include "flow/Effect.h"

namespace hl {

class Effect_StoneFrag : public Effect {
public:
    void onEnable() override;

private:
    Task BreakSound();
};

}  // namespace hl
