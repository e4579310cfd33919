/*
 * Turns the object's position and size into a world rectangle and passes it to the running
 * PathFinderSystem, on start and on demand.
 */
#include "platform/navigation/PathGridArea.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/PathFinderSystem.h"

namespace hl {

void PathGridArea::describe(TypeBuilder<PathGridArea>& t) {
    t.field("size", &PathGridArea::size).field("cellSize", &PathGridArea::cellSize).operation("Rebuild",
                                                                                                &PathGridArea::Rebuild);
}

// Rect starts at the lower-left corner: an object at (3, 1) with size 20x10 gives (-7, -4, 20,
// 10).
Rect PathGridArea::area() const {
    const Vec2 c = gameObject().position();
    return Rect{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

void PathGridArea::Rebuild() {
    PathFinderSystem* paths = PathFinderSystem::instance();
    if (!paths) {
        Log::warning("PathGridArea on '{}': no path finder running; no grid built", gameObject().name());
        return;
    }
    // Adds the object's name, which the finder's own warning lacks.
    if (!paths->rebuildGrid(area(), cellSize))
        Log::warning("PathGridArea on '{}': fields size/cellSize give no usable grid", gameObject().name());
}

void PathGridArea::start() { Rebuild(); }

}  // namespace hl
