#pragma once
// Private to the render module: cuts triangles into pieces SDL's software
// rasteriser draws correctly.
//
// SDL 2's software triangle blitter interpolates texture coordinates in 32-bit
// fixed point: the texel coordinate times the triangle's doubled area (in
// half-pixel units) must fit an int. A background quad covering the screen on
// a 2048-pixel atlas page overflows it, so the blitter samples garbage: whole
// triangles vanish, others tear, and a coordinate far outside the page reads
// past the pixels and crashes. Halving a triangle's sides quarters its area,
// and the pieces map the texture exactly as the whole did (the mapping is
// affine), so splitting until every piece is small enough, and dropping pieces
// outside the clip, draws the same picture safely.
#include <SDL.h>

#include <vector>

namespace hl::sdl {

class SoftwareTriangles {
public:
    // Appends the triangles of `indices` (three per triangle, into `vertices`)
    // to `out` as a plain triangle list, split where needed. `textureSize` is
    // the larger side of the texture in pixels (0 untextured); pieces wholly
    // outside `clip` are left out.
    static void split(const SDL_Vertex* vertices, const int* indices, int indexCount, int textureSize,
                      const SDL_FRect& clip, std::vector<SDL_Vertex>& out);

    // Largest doubled triangle area, in square pixels, the blitter interpolates
    // a texture of that size over without overflowing (with room to spare).
    static double maxDoubledArea(int textureSize);
    // Longest side of a piece's bounds: keeps far-off corners out of the
    // blitter's edge functions, which overflow too.
    static constexpr float kMaxExtent = 2048.0f;
};

}  // namespace hl::sdl
