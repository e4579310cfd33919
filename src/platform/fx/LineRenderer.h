#pragma once
// A polyline drawn as a strip: ropes, laser beams, aiming guides. Points are
// relative to the object unless `useWorldSpace`. Width and colour blend from
// the first point to the last; `color` tints the whole line. A texture
// either stretches once along the line or repeats `tilesPerUnit` times per
// unit of length.
//
//   {"type": "LineRenderer", "points": [[0, 0], [4, 0]], "startWidth": 0.2,
//    "texture": "fx/rope", "textureMode": "tile", "sortingLayer": "Object"}
#include <span>
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/fx/FxChoices.h"
#include "platform/fx/SpriteLookup.h"
#include "platform/render/LineCommand.h"
#include "platform/view/Drawable.h"

namespace hl {

class LineRenderer : public Component, public Drawable {
public:
    std::vector<Vec2> points;
    bool useWorldSpace = false;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color;
    Color startColor;
    Color endColor;
    std::string texture;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float tilesPerUnit = 1.0f;  // tile mode: repeats per world unit of length
    std::string sortingLayer = "Default";
    int orderInLayer = 0;

    static void describe(TypeBuilder<LineRenderer>& t);

    int positionCount() const { return static_cast<int>(points.size()); }
    void setPositionCount(int count);        // new points repeat the last one (or the origin)
    void setPosition(int index, Vec2 p);     // out of range: logged, ignored
    void setPositions(std::span<const Vec2> ps);
    Vec2 position(int index) const;

    // The points in world units, as drawn.
    std::vector<Vec2> worldPoints() const;
    // The command drawn for `sprite` (may be null) on sorting layer `layer`.
    LineCommand command(const struct Sprite* sprite, int layer) const;

    void collectDraws(DrawContext& ctx) override;

private:
    SpriteLookup sprite_;
    std::vector<Vec2> scratch_;
};

}  // namespace hl
