/*
 * Registers the view components by name; data refers to a component by this string in its "type",
 * so renaming one here breaks the files that use it.
 */
#include "platform/view/ViewComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/view/Camera.h"
#include "platform/view/ScreenGlitch.h"
#include "platform/view/Shape.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"

namespace hl {

void registerViewComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<TextLabel>("TextLabel");
    registry.add<Shape>("Shape");
    registry.add<ScreenGlitch>("ScreenGlitch");
}

}  // namespace hl
