#include "platform/view/Shape.h"

namespace hl {

void Shape::describe(TypeBuilder<Shape>& t) {
    t.field("shape", &Shape::shape)
        .field("size", &Shape::size)
        .field("color", &Shape::color)
        .field("points", &Shape::points)
        .field("width", &Shape::width)
        .field("loop", &Shape::loop)
        .field("sortingLayer", &Shape::sortingLayer)
        .field("sortingOrder", &Shape::sortingOrder)
        .field("worldSpace", &Shape::worldSpace);
}

}  // namespace hl
