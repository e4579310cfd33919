/*
 * Lists the canvas's sortingOrder as a field of its type.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/ComponentRegistry.h"

namespace hl {

void Canvas::describe(TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder); }

}  // namespace hl
