#pragma once
// Puts the main-texture offset of the listed scrolling pictures back to zero
// when it is switched off, so a scrolled background starts from its origin
// again the next time it is looked at.
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace hl {

class SpriteRenderer;

class MateralResetDebug : public Component {
public:
    std::vector<Ref<SpriteRenderer>> materials;

    static void describe(TypeBuilder<MateralResetDebug>& t);

    void onDisable() override;
};

}  // namespace hl
