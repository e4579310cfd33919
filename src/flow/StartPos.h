#pragma once
// Where a stage attempt begins when no save point was touched: the player is
// put here one frame after the scene starts. The marker's sprite is for the
// map editor only and is hidden at once.
#include "platform/core/ComponentDecl.h"

namespace hl {

class StartPos : public Component {
public:
    static void describe(TypeBuilder<StartPos>&) {}

    void awake() override;
    void start() override;

private:
    Task placePlayer();
};

}  // namespace hl
