#pragma once
// Where a stage's path grid lies, set from the stage data: a box of `size`
// centred on this object, cut into cells of `cellSize`. On start it asks the
// PathFinderSystem to rebuild its grid there; "Rebuild" does it again (after
// a door opens or a wall falls).
#include "platform/core/Component.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class PathGridArea : public Component {
public:
    Vec2 size{20.0f, 10.0f};
    float cellSize = 0.5f;

    static void describe(TypeBuilder<PathGridArea>& t);

    Rect area() const;
    void Rebuild();

    void start() override;
};

}  // namespace hl
