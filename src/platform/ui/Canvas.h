#pragma once
// Marks the root of a UI tree. Canvases draw in sortingOrder (lower first,
// equal ones in scene order); widgets outside every canvas are not drawn.
#include "platform/core/ComponentDecl.h"

namespace hl {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    static void describe(TypeBuilder<Canvas>& t);
};

}  // namespace hl
