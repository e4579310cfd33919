#pragma once
// A developer's row of five chicken buttons: the one pressed turns red and is
// stored as "debug.startChicken". A stored value outside the five leaves every
// button white.
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace hl {

class Button;

class PlayerSelectDebug : public Component {
public:
    std::vector<Ref<Button>> chickenUIBtns;  // one per chicken, white to sky-blue

    static void describe(TypeBuilder<PlayerSelectDebug>& t);

    void start() override;
    void DebugChickenChange(int number);

    int highlighted = -1;  // the red button, for the driver

private:
    void colour(int number);
};

}  // namespace hl
