/*
 * Zeroes materialOffset on the listed sprites when the component is disabled, skipping entries
 * whose reference does not resolve to a renderer.
 */
#include "debug/MateralResetDebug.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {

void MateralResetDebug::describe(TypeBuilder<MateralResetDebug>& t) {
    t.field("materials", &MateralResetDebug::materials);
}

void MateralResetDebug::onDisable() {
    for (const auto& m : materials)
        if (SpriteRenderer* sprite = m.get()) sprite->materialOffset = {0.0f, 0.0f};
}

}  // namespace hl
