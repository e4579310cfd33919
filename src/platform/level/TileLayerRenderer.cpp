/*
 * Turns a tile layer's cell grid into child objects with sprite renderers, once per layer. awake()
 * calls buildTiles(), which walks the rows from the top, skips empty cells, merges equal
 * neighbours into tiled strips and hands the new children to the layer's object at the end. The
 * built flag is among the described fields, so a layer that arrives with it set makes no children.
 */
#include "platform/level/TileLayerRenderer.h"

#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {

void TileLayerRenderer::describe(TypeBuilder<TileLayerRenderer>& t) {
    t.field("width", &TileLayerRenderer::width)
        .field("height", &TileLayerRenderer::height)
        .field("sprites", &TileLayerRenderer::sprites)
        .field("anchors", &TileLayerRenderer::anchors)
        .field("cells", &TileLayerRenderer::cells)
        .field("flips", &TileLayerRenderer::flips)
        .field("sortingLayer", &TileLayerRenderer::sortingLayer)
        .field("sortingOrder", &TileLayerRenderer::sortingOrder)
        .field("color", &TileLayerRenderer::color)
        .field("built", &TileLayerRenderer::built);
}

void TileLayerRenderer::awake() { buildTiles(); }

void TileLayerRenderer::buildTiles() {
    if (built) return;
    // Set before the size check, so a layer with no area also counts as built.
    built = true;
    if (width <= 0 || height <= 0) return;
    // Widened before multiplying, so a large width times height does not overflow int.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (cells.size() != expected) {
        Log::warning("TileLayerRenderer on '{}': {} cells for a {}x{} layer; the rows that fit are drawn",
                     gameObject().name(), cells.size(), width, height);
    }
    // A short cells array reads as empty past its end, so drawing can go on after the warning.
    auto cellAt = [&](int x, int y) -> int {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        return i < cells.size() ? cells[i] : 0;
    };
    auto flipAt = [&](int x, int y) -> int {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        return i < flips.size() ? flips[i] : 0;
    };
    auto anchorOf = [&](int paletteIndex) {
        return paletteIndex < static_cast<int>(anchors.size()) ? anchors[static_cast<std::size_t>(paletteIndex)] : Vec2{};
    };
    // A one-unit sprite whose pivot is its lower-left corner repeats cleanly in a tiled renderer.
    auto repeats = [&](int paletteIndex) { return anchorOf(paletteIndex) == Vec2{}; };

    std::vector<std::unique_ptr<GameObject>> made;
    std::size_t warnedPalette = 0;
    for (int y = 0; y < height; ++y) {
        // Row 0 is the top: with height 3 it sits at y 2, and row 2 at y 0.
        const float bottom = static_cast<float>(height - 1 - y);
        for (int x = 0; x < width;) {
            const int cell = cellAt(x, y);
            if (cell <= 0) { ++x; continue; }
            // Only the first bad palette number is logged, so a wrong palette does not flood the
            // log.
            if (cell > static_cast<int>(sprites.size())) {
                if (warnedPalette++ == 0)
                    Log::warning("TileLayerRenderer on '{}': cell ({}, {}) names sprite {} of {}; left empty",
                                 gameObject().name(), x, y, cell, sprites.size());
                ++x;
                continue;
            }
            const int palette = cell - 1;
            const int flip = flipAt(x, y);
            // Cells 1, 2, 2 with zero anchors and no flips give a run of 1 at x 0, then a run of 2
            // at x 1. A flipped neighbour ends the run.
            int run = 1;
            if (flip == 0 && repeats(palette))
                while (x + run < width && cellAt(x + run, y) == cell && flipAt(x + run, y) == 0) ++run;

            auto tile = std::make_unique<GameObject>(gameObject().name() + " " + std::to_string(x) + "," + std::to_string(y));
            auto* r = tile->addComponent<SpriteRenderer>();
            r->sprite = sprites[static_cast<std::size_t>(palette)];
            r->sortingLayer = sortingLayer;
            r->sortingOrder = sortingOrder;
            r->color = color;
            Vec2 anchor = anchorOf(palette);
            if (run > 1) {
                r->drawMode = SpriteDrawMode::Tiled;
                r->size = {static_cast<float>(run), 1.0f};
            }
            // Mirroring turns about the pivot: move it so the drawing still covers its own cell.
            // The far side of the drawing from the pivot is (size - anchor); for one-unit tiles that is 1 - anchor.
            if (flip & kFlipX) {
                // A pivot 0.25 from the left edge ends up 0.75 from it once mirrored.
                r->flipX = true;
                anchor.x = 1.0f - anchor.x;
            }
            if (flip & kFlipY) {
                r->flipY = true;
                anchor.y = 1.0f - anchor.y;
            }
            tile->setLocalPosition({static_cast<float>(x) + anchor.x, bottom + anchor.y});
            made.push_back(std::move(tile));
            // Jumps past the merged cells so none is drawn twice.
            x += run;
        }
    }
    rendererCount_ = made.size();
    for (auto& t : made) gameObject().adoptChild(std::move(t));
}

}  // namespace hl
