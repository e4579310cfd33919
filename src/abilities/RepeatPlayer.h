#pragma once
// Shows the chicken's current animation frame on another renderer: after
// each frame it looks the chicken's sprite up in its own list and shows that
// entry, mirrored as the chicken is. A frame the list lacks keeps the last one
// shown. The foresight's glow around the chicken in the future is drawn so.
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace hl {

class SpriteRenderer;

class RepeatPlayer : public Component {
public:
    // After the chicken's sheet has re-dressed its frame (PlayerSprites).
    static constexpr int kExecutionOrder = 50;

    std::vector<std::string> spriteSheet;
    int currentSheet = 0;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<SpriteRenderer> playerSR;

    static void describe(TypeBuilder<RepeatPlayer>& t);

    void start() override;
    void lateUpdate() override;
};

}  // namespace hl
