#include "platform/render/sdl/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>

namespace hl::sdl {
namespace {

// Deep enough for a triangle thousands of times over the limit; a piece still
// too big at the bottom (a degenerate input) is drawn as it is.
constexpr int kMaxDepth = 12;

Uint8 average(Uint8 a, Uint8 b) { return static_cast<Uint8>((int(a) + int(b) + 1) / 2); }

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    m.color = {average(a.color.r, b.color.r), average(a.color.g, b.color.g), average(a.color.b, b.color.b),
               average(a.color.a, b.color.a)};
    return m;
}

struct Splitter {
    const SDL_FRect& clip;
    double maxArea;
    std::vector<SDL_Vertex>& out;

    void run(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
        const float x0 = std::min({a.position.x, b.position.x, c.position.x});
        const float x1 = std::max({a.position.x, b.position.x, c.position.x});
        const float y0 = std::min({a.position.y, b.position.y, c.position.y});
        const float y1 = std::max({a.position.y, b.position.y, c.position.y});
        if (!(x1 >= clip.x && y1 >= clip.y && x0 <= clip.x + clip.w && y0 <= clip.y + clip.h)) return;  // NaN too
        const double area = std::fabs(double(b.position.x - a.position.x) * double(c.position.y - a.position.y) -
                                      double(b.position.y - a.position.y) * double(c.position.x - a.position.x));
        const bool small = area <= maxArea && x1 - x0 <= SoftwareTriangles::kMaxExtent &&
                           y1 - y0 <= SoftwareTriangles::kMaxExtent;
        if (small || depth >= kMaxDepth) {
            out.push_back(a);
            out.push_back(b);
            out.push_back(c);
            return;
        }
        const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
        // Same winding as the parent in every piece.
        run(a, ab, ca, depth + 1);
        run(ab, b, bc, depth + 1);
        run(ca, bc, c, depth + 1);
        run(ab, bc, ca, depth + 1);
    }
};

}  // namespace

double SoftwareTriangles::maxDoubledArea(int textureSize) {
    // The blitter works in half pixels (four times the area) and multiplies
    // by a texel coordinate up to the texture size; untextured triangles
    // interpolate 8-bit colours the same way. Half of INT_MAX leaves room for
    // the rounding terms added on top.
    const double texel = std::max(textureSize, 255);
    return (double(0x7fffffff) / 2.0) / (4.0 * texel);
}

void SoftwareTriangles::split(const SDL_Vertex* vertices, const int* indices, int indexCount, int textureSize,
                              const SDL_FRect& clip, std::vector<SDL_Vertex>& out) {
    Splitter s{clip, maxDoubledArea(textureSize), out};
    for (int i = 0; i + 2 < indexCount; i += 3)
        s.run(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], 0);
}

}  // namespace hl::sdl
