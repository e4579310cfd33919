#pragma once
// Draws one tile layer: a grid of cells, each naming a sprite from a small
// palette. The cells are drawn by sprite renderers on child objects, made
// when the layer wakes up; runs of the same one-unit sprite along a row
// share one tiled renderer.
//
//   {"type": "TileLayerRenderer", "width": 3, "height": 1,
//    "sprites": ["farm/grass_left", "farm/grass_top"], "cells": [1, 2, 2],
//    "sortingLayer": "Ground", "sortingOrder": 0}
//
// `cells` are row by row from the top row, 0 empty, n the n-th sprite of the
// palette. `flips` (optional, same length) holds 1 for mirrored across x,
// 2 across y, 3 both. The layer's bottom-left corner is the object's origin,
// one cell is one unit. `anchors` (optional, one per palette sprite) is where
// the sprite's pivot sits from the cell's lower-left corner: a drawing with
// pivot p and size s gets p * s, so its lower-left corner lands on the
// cell's and drawings taller than a cell grow upwards. Missing: [0, 0].
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class TileLayerRenderer : public Component {
public:
    int width = 0;
    int height = 0;
    std::vector<std::string> sprites;
    std::vector<Vec2> anchors;
    std::vector<int> cells;
    std::vector<int> flips;
    std::string sortingLayer = "Ground";
    int sortingOrder = 0;
    Color color;
    // Set once the drawing children exist; a copy of the layer carries them and the flag, so it does not draw twice.
    bool built = false;

    static void describe(TypeBuilder<TileLayerRenderer>& t);

    void awake() override;

    // Makes the drawing children now (awake does it once); later calls do nothing.
    void buildTiles();
    std::size_t rendererCount() const { return rendererCount_; }

    static constexpr int kFlipX = 1;
    static constexpr int kFlipY = 2;

private:
    std::size_t rendererCount_ = 0;
};

}  // namespace hl
