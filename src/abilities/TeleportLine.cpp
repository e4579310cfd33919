/*
 * Sets the line's tiling anew each frame to 1 / startWidth, so a width of 0.25 gives 4 repeats per
 * unit.
 */
#include "abilities/TeleportLine.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/fx/LineRenderer.h"

namespace hl {

void TeleportLine::describe(TypeBuilder<TeleportLine>& t) { t.field("lineRenderer", &TeleportLine::lineRenderer); }

void TeleportLine::start() {
    if (!lineRenderer) lineRenderer = gameObject().getComponent<LineRenderer>();
}

void TeleportLine::update() {
    LineRenderer* line = lineRenderer.get();
    // A zero width would divide by zero below.
    if (!line || line->startWidth <= 0.0f) return;
    line->textureMode = LineTextureMode::Tile;
    line->tilesPerUnit = 1.0f / line->startWidth;
}

}  // namespace hl
