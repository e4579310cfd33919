#pragma once
// Static ground from a grid of solid cells, merged into a few boxes so
// bodies slide over the seams. The grid comes either from `cells` (rows of
// '#' solid and '.' empty, top row first) or from setGrid().
//
// `origin` is where the lower-left corner of the bottom-left cell sits in
// the object's local space; `cellSize` is metres per cell. The ground is
// rebuilt when the object moves or through setGrid()/setCells(), not when
// the fields are changed by hand during play.
#include <string>
#include <vector>

#include "platform/body/Collider2D.h"
#include "platform/core/Math.h"
#include "platform/physics/TileGrid.h"

namespace hl {

class TileGroundCollider : public Collider2D {
public:
    std::vector<std::string> cells;
    float cellSize = 1.0f;
    Vec2 origin{};

    static void describe(TypeBuilder<TileGroundCollider>& t);

    // Replaces the ground (row 0 at the bottom); rebuilt at once when live.
    void setGrid(const TileGrid& grid, float cellSize, Vec2 origin);
    // Re-reads `cells` after code changed it.
    void setCells(std::vector<std::string> rows);
    const TileGrid& grid() const { return grid_; }
    std::size_t boxCount() const { return colliderIds().size(); }

    void awake() override;
    void onEnable() override;

    // Rows top first, '#' solid, '.' or ' ' empty; anything else is read as
    // empty and named in one warning (`where` says whose data it was).
    static TileGrid parseRows(const std::vector<std::string>& rows, const std::string& where);

protected:
    void buildShapes(const ColliderPlacement& place, std::vector<ColliderDef>& out) const override;
    bool rebuildEachStep() const override { return false; }

private:
    void parseCellsIfNeeded();

    TileGrid grid_;
    bool parsed_ = false;
};

}  // namespace hl
