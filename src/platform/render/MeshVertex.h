#pragma once
// Vertex as the drawing back end consumes it: output pixel position, 8-bit
// straight-alpha colour, texture coordinate (0..1 of the page).
#include <cstdint>
#include <vector>

namespace hl {

struct MeshVertex {
    float x = 0, y = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

struct MeshBuffer {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // relative to the batch's first vertex

    void clear() { vertices.clear(); indices.clear(); }
};

}  // namespace hl
