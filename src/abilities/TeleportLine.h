#pragma once
// Keeps a patterned line's pattern the same size at any width: the texture
// repeats once per line width along the line.
#include "platform/core/ComponentDecl.h"

namespace hl {

class LineRenderer;

class TeleportLine : public Component {
public:
    Ref<LineRenderer> lineRenderer;

    static void describe(TypeBuilder<TeleportLine>& t);

    void start() override;
    void update() override;
};

}  // namespace hl
