/*
 * Passes the list through the shared builder with no shift, keeps the plan for lastPlan and
 * returns its counts.
 */
#include "platform/render/NullRenderer.h"

#include "platform/render/FrameBuilder.h"

namespace hl {

NullRenderer::NullRenderer(PixelSize output) : output_(output) {}

FrameStats NullRenderer::render(const DrawList& list, const FrameSettings& settings) {
    FrameBuilder::build(list, ViewTransform(output_, settings.camera), {}, plan_, settings.overlayLayer);
    return plan_.stats;
}

}  // namespace hl
