#pragma once
// A plain, untextured shape: a filled box centred on the object, or a line
// through points given relative to the object. In the world it follows the
// transform; on the UI canvas (worldSpace false) positions and sizes are
// canvas units. For fades, bars, simple markers and debug drawing.
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/view/Drawable.h"
#include "platform/view/ShapeKind.h"

namespace hl {

class Shape : public Component, public Drawable {
public:
    ShapeKind shape = ShapeKind::Box;
    Vec2 size{1.0f, 1.0f};
    Color color;
    std::vector<Vec2> points;   // line: local points
    float width = 0.1f;         // line width
    bool loop = false;          // line: close back to the first point
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool worldSpace = true;

    static void describe(TypeBuilder<Shape>& t);

    void collectDraws(DrawContext& ctx) override;

private:
    std::vector<Vec2> scratch_;  // a line's drawn points, kept between frames
};

}  // namespace hl
