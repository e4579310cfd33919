#pragma once
// Colours a feather burst for the chicken a figure shows, and fires it when
// an animation raises canPlayEffcet.
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/core/Ref.h"

namespace hl {

class FeatherParticleSet : public Component {
public:
    Ref<GameObject> clone1;                // the figure, carrying a PlayerSprites
    std::vector<std::string> featerSprites;  // feather texture by chicken index
    bool canPlayEffcet = false;

    static void describe(TypeBuilder<FeatherParticleSet>& t);

    // Animation events raise the flag through this.
    void PlayEffect();

    void start() override;
    void update() override;
};

}  // namespace hl
