#pragma once
// The world camera. It looks from its object's position (and roll) and shows
// 2 * orthographicSize world units of height and as much width as the
// screen's shape gives (ViewTransform.h); the background colour fills the
// view behind everything.
#include "platform/core/ComponentDecl.h"
#include "platform/render/OrthoCamera.h"

namespace hl {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    static void describe(TypeBuilder<Camera>& t);

    OrthoCamera ortho() const;
};

}  // namespace hl
