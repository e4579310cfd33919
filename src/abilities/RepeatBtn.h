#pragma once
// An image that always shows what another image shows. On the clock overlay
// it repeats the ability button's icon, so the player sees what a press does
// now (in the future: back to the present).
#include "platform/core/ComponentDecl.h"

namespace hl {

class Image;

class RepeatBtn : public Component {
public:
    Ref<Image> image;
    // The image copied; without one the stage's ability icon.
    Ref<Image> repeatBtnImage;

    static void describe(TypeBuilder<RepeatBtn>& t);

    void start() override;
    void update() override;
};

}  // namespace hl
