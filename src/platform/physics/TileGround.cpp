/*
 * Turns the solid cells of a grid into colliders on a single static body. build picks one of two
 * independent routes, merged rectangles or traced outlines, and both work in whole cells. Scaling
 * to world size happens only in build, just before the colliders are added. Nothing is kept
 * between calls, so the same grid and options give the same colliders in the same order.
 */
#include "platform/physics/TileGround.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace hl {

namespace {

// Half-open run of solid cells in one row, so x1 - x0 is its width.
struct Span {
    int x0;
    int x1;  // one past the last cell
};

// Scans left to right and takes each run as far as it goes, so two spans of a row always have an
// empty cell between them. A row 1101 gives {0, 2} and {3, 4}.
std::vector<Span> rowSpans(const TileGrid& grid, int y) {
    std::vector<Span> spans;
    int x = 0;
    while (x < grid.width) {
        if (!grid.solid(x, y)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < grid.width && grid.solid(x, y)) ++x;
        spans.push_back({start, x});
    }
    return spans;
}

// Only a grid without width or height is refused. A wrong cell count is logged but still accepted,
// so callers depend on grid.solid to answer for cells that have no entry.
bool checkGrid(const TileGrid& grid) {
    if (grid.width <= 0 || grid.height <= 0) return false;
    // Widened before multiplying, so that large dimensions do not overflow int.
    const auto expected = static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height);
    if (grid.cells.size() != expected) {
        Log::warning("tile ground: {} cells given for a {}x{} grid; missing cells are empty", grid.cells.size(),
                     grid.width, grid.height);
    }
    return true;
}

// Directions of unit boundary edges, counter-clockwise order.
enum Dir { Right = 0, Up = 1, Left = 2, Down = 3 };

// One cell side. from and to are corner indices as numbered by vertex() in traceOutlines, and dir
// is a Dir value.
struct Edge {
    int from;
    int to;
    int dir;
};

}  // namespace

// Sweeps the rows upwards, growing open rectangles while the same run repeats. Rows 110, 110, 111
// from the bottom give {0, 0, 2, 2} and {0, 2, 3, 1}: the wider third run starts a rectangle of
// its own.
std::vector<TileRect> TileGround::mergeBoxes(const TileGrid& grid) {
    std::vector<TileRect> done;
    if (!checkGrid(grid)) return done;
    std::vector<TileRect> open;  // rectangles that reach the previous row
    for (int y = 0; y < grid.height; ++y) {
        std::vector<TileRect> next;
        for (const Span& s : rowSpans(grid, y)) {
            // Start and width must both match, or the grown rectangle would cover empty cells or
            // miss solid ones. Runs in a row are disjoint, so at most one open rectangle fits.
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](const TileRect& r) { return r.x == s.x0 && r.w == s.x1 - s.x0; });
            if (same != open.end()) {
                TileRect grown = *same;
                ++grown.h;
                // Taken out so that open ends up holding just the rectangles this row did not
                // continue. The copy above comes first because erasing invalidates the iterator.
                open.erase(same);
                next.push_back(grown);
            } else {
                next.push_back({s.x0, y, s.x1 - s.x0, 1});
            }
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    // Rectangles that reach the top row have no later row to close them.
    done.insert(done.end(), open.begin(), open.end());
    // Rectangles were added in the order they ended, not started. No two share a lower-left cell,
    // so this order has no ties.
    std::sort(done.begin(), done.end(), [](const TileRect& a, const TileRect& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return done;
}

// Works in three stages: collect the directed boundary sides, index them by starting corner, then
// follow them from corner to corner until each loop closes.
std::vector<std::vector<Vec2>> TileGround::traceOutlines(const TileGrid& grid) {
    std::vector<std::vector<Vec2>> loops;
    if (!checkGrid(grid)) return loops;
    // A row of cells has one more corner than it has cells.
    const int stride = grid.width + 1;
    auto vertex = [stride](int x, int y) { return y * stride + x; };

    // Every cell side between solid and empty, directed with solid on its left.
    std::vector<Edge> edges;
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (!grid.solid(x, y)) continue;
            // The four tests go counter-clockwise round the cell, and a side shared by two solid
            // cells is added by neither. They also ask for x = -1 and x = width, so grid.solid
            // must call cells outside the grid empty for the border to be outlined. A lone 1x1
            // grid gives the corners 0, 1, 3, 2.
            if (!grid.solid(x, y - 1)) edges.push_back({vertex(x, y), vertex(x + 1, y), Right});
            if (!grid.solid(x + 1, y)) edges.push_back({vertex(x + 1, y), vertex(x + 1, y + 1), Up});
            if (!grid.solid(x, y + 1)) edges.push_back({vertex(x + 1, y + 1), vertex(x, y + 1), Left});
            if (!grid.solid(x - 1, y)) edges.push_back({vertex(x, y + 1), vertex(x, y), Down});
        }
    }
    // A grid corner starts at most two boundary edges (where two regions meet
    // diagonally).
    std::vector<std::array<int, 2>> outgoing(static_cast<std::size_t>(stride * (grid.height + 1)), {-1, -1});
    for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
        auto& slots = outgoing[static_cast<std::size_t>(edges[static_cast<std::size_t>(i)].from)];
        // -1 marks a free slot, so a second edge from the same corner goes to slot 1.
        slots[slots[0] < 0 ? 0 : 1] = i;
    }

    std::vector<bool> used(edges.size(), false);
    // Each edge not yet walked starts another loop, which is how separate regions and holes are
    // found.
    for (std::size_t first = 0; first < edges.size(); ++first) {
        if (used[first]) continue;
        std::vector<Vec2> loop;
        int current = static_cast<int>(first);
        do {
            const Edge& e = edges[static_cast<std::size_t>(current)];
            used[static_cast<std::size_t>(current)] = true;
            // Undoes vertex(): with a stride of 4, corner 6 is (2, 1).
            loop.push_back({static_cast<float>(e.from % stride), static_cast<float>(e.from / stride)});
            // Turning left first keeps diagonal neighbours as separate outlines.
            int chosen = -1;
            // Added to dir modulo 4, these mean left, straight on and right. Travelling Right (0),
            // the tries are Up (1), Right (0) and Down (3).
            for (int turn : {1, 0, 3}) {
                for (int candidate : outgoing[static_cast<std::size_t>(e.to)]) {
                    if (candidate < 0 || chosen >= 0) continue;
                    // The first edge is already marked used but must stay eligible, or the loop
                    // could never close.
                    const bool open = !used[static_cast<std::size_t>(candidate)] ||
                                      candidate == static_cast<int>(first);
                    if (open && edges[static_cast<std::size_t>(candidate)].dir == (e.dir + turn) % 4) {
                        chosen = candidate;
                    }
                }
            }
            current = chosen;
        } while (current >= 0 && current != static_cast<int>(first));

        std::vector<Vec2> corners;
        const std::size_t n = loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 prev = loop[(i + n - 1) % n];
            const Vec2 here = loop[i];
            const Vec2 next = loop[(i + 1) % n];
            const Vec2 a = here - prev;
            const Vec2 b = next - here;
            // A zero cross product means the path runs straight through this point. The
            // coordinates are whole numbers one step apart, so the exact comparison holds. A 2x1
            // block is walked as six points and keeps four.
            if (a.x * b.y - a.y * b.x != 0.0f) corners.push_back(here);
        }
        if (corners.size() >= 4) loops.push_back(std::move(corners));
    }
    return loops;
}

// Boxes and outlines arrive in cell units relative to the corner of cell (0, 0), which becomes the
// body's position.
BodyId TileGround::build(PhysicsWorld& world, const TileGrid& grid, const TileGroundOptions& options) {
    const float cell = options.cellSize > 0.0f ? options.cellSize : 1.0f;
    // Written as a negated test so that NaN is replaced as well as zero and negative sizes.
    if (!(options.cellSize > 0.0f)) Log::warning("tile ground: cell size {} is not positive; 1 used", options.cellSize);

    ColliderDef base;
    base.layer = options.layer;
    base.friction = options.friction;
    base.bounciness = options.bounciness;
    base.userId = options.userId;

    std::vector<ColliderDef> defs;
    if (options.shape == TileGroundShape::Boxes) {
        for (const TileRect& r : mergeBoxes(grid)) {
            ColliderDef d = base;
            d.shape = ColliderShape::Box;
            d.size = {static_cast<float>(r.w) * cell, static_cast<float>(r.h) * cell};
            // The offset is the box centre, not its corner. A rectangle {2, 0, 3, 1} with 0.5 m
            // cells is 1.5 by 0.5 at (1.75, 0.25).
            d.offset = {(static_cast<float>(r.x) + static_cast<float>(r.w) * 0.5f) * cell,
                        (static_cast<float>(r.y) + static_cast<float>(r.h) * 0.5f) * cell};
            defs.push_back(std::move(d));
        }
    } else {
        for (auto& outline : traceOutlines(grid)) {
            ColliderDef d = base;
            d.shape = ColliderShape::Chain;
            d.loop = true;
            // Depends on the winding from traceOutlines: Box2D chains stop bodies on the right of
            // travel, which is the empty side here.
            d.oneSided = true;  // the inside of the ground is never reached
            for (Vec2& p : outline) p *= cell;
            d.points = std::move(outline);
            defs.push_back(std::move(d));
        }
    }
    // Tested before the body is created, so an empty grid leaves nothing behind in the world.
    if (defs.empty()) return {};

    BodyDef bd;
    bd.type = BodyType::Static;
    bd.position = options.origin;
    bd.userId = options.userId;
    const BodyId body = world.createBody(bd);
    for (const ColliderDef& d : defs) world.addCollider(body, d);
    return body;
}

}  // namespace hl
