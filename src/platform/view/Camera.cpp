#include "platform/view/Camera.h"

#include "platform/core/ComponentRegistry.h"

namespace hl {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize).field("backgroundColor", &Camera::backgroundColor);
}

OrthoCamera Camera::ortho() const {
    OrthoCamera c;
    c.position = gameObject().position();
    // A zero or negative size would invert or collapse the view.
    c.orthographicSize = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    c.rotation = gameObject().rotation();
    return c;
}

}  // namespace hl
