/*
 * Turns text rows or a ready-made grid into box shapes for physics ground. Rows are parsed once
 * into grid_, guarded by parsed_; buildShapes later merges the solid cells into rectangles and
 * emits one box for each. setGrid and setCells replace the grid and end in refresh(). Text rows
 * run top down but grid rows bottom up, so both conversions flip y.
 */
#include "platform/body/TileGroundCollider.h"

#include <algorithm>

#include "platform/body/ColliderPlacement.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/TileGround.h"

namespace hl {

void TileGroundCollider::describe(TypeBuilder<TileGroundCollider>& t) {
    t.field("cells", &TileGroundCollider::cells)
        .field("cellSize", &TileGroundCollider::cellSize)
        .field("origin", &TileGroundCollider::origin);
}

TileGrid TileGroundCollider::parseRows(const std::vector<std::string>& rows, const std::string& where) {
    TileGrid g;
    g.height = static_cast<int>(rows.size());
    for (const auto& r : rows) g.width = std::max(g.width, static_cast<int>(r.size()));
    // The widest row sets the width and every cell starts empty, so shorter rows are padded on the
    // right. Rows {"##", "#"} become a 2 by 2 grid stored as 1, 0, 1, 1.
    g.cells.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
    int strange = 0;
    std::string firstStrange;
    for (int r = 0; r < g.height; ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r)];
        const int y = g.height - 1 - r;  // the first row is the top one
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            char ch = row[static_cast<std::size_t>(x)];
            if (ch == '#') {
                g.cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)] = 1;
            } else if (ch != '.' && ch != ' ') {
                if (strange++ == 0) firstStrange = fmt::format("cells[{}] column {} is '{}'", r, x, ch);
            }
        }
    }
    if (strange > 0)
        Log::warning("{}: {} ({} cells neither '#' nor '.'), read as empty", where, firstStrange, strange);
    return g;
}

void TileGroundCollider::parseCellsIfNeeded() {
    if (parsed_) return;
    parsed_ = true;
    const std::string where = "TileGroundCollider on '" + gameObject().name() + "'";
    grid_ = parseRows(cells, where);
    if (!(cellSize > 0.0f)) Log::warning("{}: cellSize: {} is not a positive size, no ground built", where, cellSize);
}

void TileGroundCollider::awake() { parseCellsIfNeeded(); }

void TileGroundCollider::onEnable() {
    // Parsed before the base class enables the collider, so grid_ is filled by the time shapes are
    // needed.
    parseCellsIfNeeded();
    Collider2D::onEnable();
}

void TileGroundCollider::setGrid(const TileGrid& grid, float size, Vec2 at) {
    grid_ = grid;
    // A negative size becomes an empty grid first, since the cast to size_t below would make it a
    // huge count.
    if (grid_.width < 0 || grid_.height < 0) grid_ = {};
    grid_.cells.resize(static_cast<std::size_t>(grid_.width) * static_cast<std::size_t>(grid_.height), 0);
    cellSize = size;
    origin = at;
    // Stops a later awake or onEnable from parsing `cells` over this grid.
    parsed_ = true;
    // Keep `cells` in step so a copy of this object gets the same ground.
    cells.assign(static_cast<std::size_t>(grid_.height), std::string(static_cast<std::size_t>(grid_.width), '.'));
    for (int y = 0; y < grid_.height; ++y)
        for (int x = 0; x < grid_.width; ++x)
            if (grid_.solid(x, y)) cells[static_cast<std::size_t>(grid_.height - 1 - y)][static_cast<std::size_t>(x)] = '#';
    refresh();
}

void TileGroundCollider::setCells(std::vector<std::string> rows) {
    cells = std::move(rows);
    // Without this the parse would return early and keep the old grid.
    parsed_ = false;
    parseCellsIfNeeded();
    refresh();
}

void TileGroundCollider::buildShapes(const ColliderPlacement& place, std::vector<ColliderDef>& out) const {
    if (!(cellSize > 0.0f)) return;
    Vec2 s = place.scale();
    float angle = place.angle();
    for (const TileRect& r : TileGround::mergeBoxes(grid_)) {
        // Local centre of the merged rectangle: with cellSize 0.5 and origin.x 0, x 2 and w 4 give
        // centre 2 and unscaled width 2, covering 1 to 3.
        Vec2 centre = origin + Vec2{(static_cast<float>(r.x) + static_cast<float>(r.w) * 0.5f) * cellSize,
                                    (static_cast<float>(r.y) + static_cast<float>(r.h) * 0.5f) * cellSize};
        Vec2 size{static_cast<float>(r.w) * cellSize * s.x, static_cast<float>(r.h) * cellSize * s.y};
        out.push_back(ColliderDef::box(size, place.toBody(centre), angle));
    }
}

}  // namespace hl
