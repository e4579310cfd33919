/*
 * Turns a draw list into two batched passes, world and canvas, keeping the order of the sorted
 * list. For each entry, build picks a pass and a matrix, drops what is invisible or outside the
 * clip, and hands the rest to a PassWriter, which merges neighbours that share a texture page.
 * Sprites and quads get their geometry from spriteShape and quadShape, lines from LineMesh. A text
 * item holds the address of its command, not a copy, so the plan must not be read once that
 * command is gone.
 */
#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/render/LineMesh.h"
#include "platform/render/QuadMesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/TexturePage.h"

namespace hl {
namespace {

constexpr Color kPlaceholder{1.0f, 0.0f, 1.0f, 1.0f};

// Starts inside out, so the first point added sets both corners and a box with no points touches
// nothing. Edges that just meet count as touching.
struct Bounds {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void add(Vec2 p) {
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    bool touches(const Rect& r) const { return x1 >= r.x && y1 >= r.y && x0 <= r.x + r.w && y0 <= r.y + r.h; }
};

// All four corners are needed because a rotation or flip can make any of them the extreme one.
Bounds unitBounds(const Affine2& m) {
    Bounds b;
    b.add(m.apply({0, 0})); b.add(m.apply({1, 0})); b.add(m.apply({0, 1})); b.add(m.apply({1, 1}));
    return b;
}

// Converts the sprite's pixel region to shares of its page: a region at x 64, 32 wide, on a page
// 256 wide gives u from 0.25 to 0.375. Without a usable page the shape keeps the coordinates it
// had.
void setTexture(QuadShape& s, const Sprite* sprite) {
    if (!sprite || !sprite->page || sprite->page->image.empty()) return;
    const float pw = float(sprite->page->image.width), ph = float(sprite->page->image.height);
    s.u0 = sprite->region.x / pw;
    s.u1 = (sprite->region.x + sprite->region.w) / pw;
    s.v0 = sprite->region.y / ph;
    s.v1 = (sprite->region.y + sprite->region.h) / ph;
}

// A placeholder counts as having no page, so it is drawn as a plain quad in the colour that tint
// gives it.
const TexturePage* pageOf(const Sprite* s) {
    return (s && !s->placeholder && s->page && !s->page->image.empty()) ? s->page : nullptr;
}

Color tint(const Sprite* s, Color c) {
    if (s && s->placeholder) return {kPlaceholder.r * c.r, kPlaceholder.g * c.g, kPlaceholder.b * c.b, c.a};
    return c;
}

// Border widths as shares of the drawn size; borders wider than the quad
// shrink together, as a 9-slice squeezed below its corners does.
void setSlices(QuadShape& s, const Sprite& sprite, Vec2 drawnSize, float unitsPerBorderPixel) {
    const SpriteBorder& b = sprite.border;
    // Both arrays run left, bottom, right, top, so 0 and 2 are shares of the width and 1 and 3
    // shares of the height.
    float q[4] = {b.left * unitsPerBorderPixel, b.bottom * unitsPerBorderPixel, b.right * unitsPerBorderPixel,
                  b.top * unitsPerBorderPixel};
    // The absolute value handles mirrored sizes, and the tiny floor keeps a zero size from
    // dividing by zero.
    const float w = std::fabs(drawnSize.x) > 1e-9f ? std::fabs(drawnSize.x) : 1e-9f;
    const float h = std::fabs(drawnSize.y) > 1e-9f ? std::fabs(drawnSize.y) : 1e-9f;
    q[0] /= w; q[2] /= w; q[1] /= h; q[3] /= h;
    // Example: borders of 30 left and right on a quad 40 wide are 0.75 each, 1.5 together; k is
    // 2/3, so each becomes 0.5 and the middle vanishes.
    if (q[0] + q[2] > 1.0f) { float k = 1.0f / (q[0] + q[2]); q[0] *= k; q[2] *= k; }
    if (q[1] + q[3] > 1.0f) { float k = 1.0f / (q[1] + q[3]); q[1] *= k; q[3] *= k; }
    const float pw = sprite.pixelSize.x > 0 ? sprite.pixelSize.x : 1.0f;
    const float ph = sprite.pixelSize.y > 0 ? sprite.pixelSize.y : 1.0f;
    // The texture shares are not squeezed along with the quad's, so the corners still show their
    // whole border art, only smaller.
    const float t[4] = {b.left / pw, b.bottom / ph, b.right / pw, b.top / ph};
    std::copy(q, q + 4, s.sliceQuad);
    std::copy(t, t + 4, s.sliceTex);
    s.mode = QuadMode::Sliced;
}

// Whether a quad replaces every pixel it covers: an opaque drawing (or plain
// colour), drawn whole at full alpha. Radial fills are cut by their own triangles.
bool coversOpaque(const QuadShape& s, const Sprite* sprite) {
    if (s.color.a < 1.0f || s.mode == QuadMode::Radial) return false;
    if (!sprite) return true;
    return !sprite->placeholder && sprite->coverage.opaque;
}

// Appends to one pass. The open flag says whether the last item may still grow; geometry has to be
// added through itemFor and then close, or the item's counts go stale.
struct PassWriter {
    PlanPass& pass;
    Rect clip;
    bool open = false;

    // Extends the last batch only while page and opaque flag both match. It never looks further
    // back for a matching batch, since joining an earlier one would draw this entry beneath those
    // in between.
    PlanItem& itemFor(const TexturePage* page, bool opaque = false) {
        if (!open || pass.items.empty() || pass.items.back().text || pass.items.back().page != page ||
            pass.items.back().opaque != opaque) {
            PlanItem it;
            it.page = page;
            it.opaque = opaque;
            // The starting offsets are taken before any geometry is added. Indices are counted
            // from firstVertex, so it must not change once the batch has content.
            it.firstVertex = pass.mesh.vertices.size();
            it.firstIndex = pass.mesh.indices.size();
            pass.items.push_back(it);
            open = true;
        }
        return pass.items.back();
    }
    // Counts run to the end of the buffers, so this is correct only for the last item of the pass.
    void close(PlanItem& it) {
        it.vertexCount = pass.mesh.vertices.size() - it.firstVertex;
        it.indexCount = pass.mesh.indices.size() - it.firstIndex;
    }
    void quad(const QuadShape& shape, const TexturePage* page, bool opaque = false) {
        PlanItem& it = itemFor(page, opaque);
        QuadMesh::append(pass.mesh, it.firstVertex, shape);
        close(it);
    }
    // Ends the current batch: quads that follow start a new one and so stay above the text, even
    // if they use the same page as those before it.
    void text(const TextCommand* t) {
        PlanItem it;
        it.text = t;
        pass.items.push_back(it);
        open = false;
    }
};

}  // namespace

// Needs a sprite, which it dereferences at once; build skips sprite commands without one before
// calling.
QuadShape FrameBuilder::spriteShape(const SpriteCommand& c, const Affine2& worldToScreen) {
    QuadShape s;
    const Sprite& sp = *c.sprite;
    const bool sliced = c.sliced && sp.border.any();
    const Vec2 size = (sliced && (c.drawSize.x != 0 || c.drawSize.y != 0)) ? c.drawSize : sp.size;
    // Read from right to left: move the pivot to the origin, scale to size, then flip about the
    // pivot. With pivot (0.5, 0.5) and size (2, 1), corner (0, 0) goes to (-0.5, -0.5), then (-1,
    // -0.5), and flipX makes it (1, -0.5).
    const Affine2 local = Affine2::scaling({c.flipX ? -1.0f : 1.0f, c.flipY ? -1.0f : 1.0f}) *
                          Affine2::scaling(size) * Affine2::translation(-sp.pivot);
    s.unitToScreen = worldToScreen * Affine2::trs(c.position, c.rotation, c.scale) * local;
    s.color = tint(c.sprite, c.color);
    setTexture(s, c.sprite);
    // The modes exclude one another: a partial fill wins over slicing, and slicing wins over a
    // texture offset or scale.
    if (c.fillAmount < 1.0f) {
        s.mode = QuadMode::Radial;
        s.fill = c.fillAmount;
    } else if (sliced) {
        // Border pixels become world units here: at 100 pixels per unit, a border of 20 pixels is
        // 0.2 units wide.
        setSlices(s, sp, size, 1.0f / (sp.pixelsPerUnit > 0 ? sp.pixelsPerUnit : 100.0f));
    } else if (c.uvOffset != Vec2{0, 0} || c.uvScale != Vec2{1, 1}) {
        s.mode = QuadMode::Tiled;
        s.tileOffset = c.uvOffset;
        s.tileScale = c.uvScale;
    }
    return s;
}

QuadShape FrameBuilder::quadShape(const QuadCommand& c, const Affine2& spaceToScreen) {
    QuadShape s;
    const Vec2 pivotPoint{c.rect.x + c.pivot.x * c.rect.w, c.rect.y + c.pivot.y * c.rect.h};
    // Flip and spin both happen about the pivot, so that point stays put: for x 100, width 200 and
    // pivot 0.5 it is x 200.
    const Affine2 spin = Affine2::translation(pivotPoint) * Affine2::rotation(c.rotation) *
                         Affine2::scaling({c.flipX ? -1.0f : 1.0f, c.flipY ? -1.0f : 1.0f}) *
                         Affine2::translation(-pivotPoint);
    s.unitToScreen = spaceToScreen * spin * Affine2::translation({c.rect.x, c.rect.y}) *
                     Affine2::scaling({c.rect.w, c.rect.h});
    s.color = tint(c.sprite, c.color);
    setTexture(s, c.sprite);
    const bool sliced = c.sliced && c.sprite && c.sprite->border.any();
    if (c.fillAmount < 1.0f) {
        s.mode = QuadMode::Radial;
        s.fill = c.fillAmount;
    } else if (sliced) {
        setSlices(s, *c.sprite, {c.rect.w, c.rect.h}, c.borderScale);
    } else if (c.uvRect != Rect{0, 0, 1, 1}) {
        s.mode = QuadMode::Tiled;
        s.tileOffset = {c.uvRect.x, c.uvRect.y};
        s.tileScale = {c.uvRect.w, c.uvRect.h};
    }
    return s;
}

void FrameBuilder::build(const DrawList& list, const ViewTransform& view, Vec2 worldShift, FramePlan& out,
                         int overlayLayer, bool saveFill) {
    out.clear();
    const PixelRect vp = view.viewport();
    // The shift is applied after the projection, so it is in pixels. The world clip below moves by
    // the same amount, which keeps culling independent of the shift.
    const Affine2 worldM = Affine2::translation(worldShift) * view.worldToScreenMatrix();
    const Affine2 unshiftedWorldM = view.worldToScreenMatrix();
    const Affine2& canvasM = view.canvasToScreenMatrix();
    PassWriter world{out.world, {vp.x + worldShift.x, vp.y + worldShift.y, float(vp.w), float(vp.h)}};
    PassWriter canvas{out.canvas, {float(vp.x), float(vp.y), float(vp.w), float(vp.h)}};

    for (const DrawEntry& e : list.sorted()) {
        ++out.stats.submitted;
        const bool overlay = overlayLayer >= 0 && e.layer >= overlayLayer;
        const bool inWorldPass = e.space == DrawSpace::World && !overlay;
        PassWriter& w = inWorldPass ? world : canvas;
        // The overlay pass is not shifted by the glitch, so neither are world entries drawn in it.
        const Affine2& worldInPass = inWorldPass ? worldM : unshiftedWorldM;
        const Affine2& m = e.space == DrawSpace::World ? worldInPass : canvasM;
        bool drawn = false;
        switch (e.kind) {
            case DrawKind::Sprite: {
                const SpriteCommand& c = list.sprite(e);
                // Here continue skips the counting at the end of the loop, while break reaches it
                // with drawn still false and counts the entry as culled. Invisible entries
                // therefore appear in submitted but in neither visible nor culled.
                if (!c.sprite || c.color.a <= 0.0f || c.fillAmount <= 0.0f) continue;
                QuadShape s = spriteShape(c, worldInPass);
                if (!unitBounds(s.unitToScreen).touches(w.clip)) break;
                if (saveFill) {
                    s.painted = c.sprite->coverage.painted;
                    // The opaque flag takes part in batching, so neighbours on the same page are
                    // split when one blends and the other does not.
                    w.quad(s, pageOf(c.sprite), coversOpaque(s, c.sprite));
                } else {
                    w.quad(s, pageOf(c.sprite));
                }
                drawn = true;
                break;
            }
            case DrawKind::Quad: {
                const QuadCommand& c = list.quad(e);
                if (c.color.a <= 0.0f || c.fillAmount <= 0.0f) continue;
                QuadShape s = quadShape(c, m);
                if (!unitBounds(s.unitToScreen).touches(w.clip)) break;
                if (saveFill) {
                    if (c.sprite) s.painted = c.sprite->coverage.painted;
                    w.quad(s, pageOf(c.sprite), coversOpaque(s, c.sprite));
                } else {
                    w.quad(s, pageOf(c.sprite));
                }
                drawn = true;
                break;
            }
            case DrawKind::Rect: {
                const RectCommand& c = list.rect(e);
                if (c.color.a <= 0.0f) continue;
                QuadShape s;
                s.unitToScreen = m * Affine2::translation({c.rect.x, c.rect.y}) * Affine2::scaling({c.rect.w, c.rect.h});
                s.color = c.color;
                if (!unitBounds(s.unitToScreen).touches(w.clip)) break;
                w.quad(s, nullptr, saveFill && coversOpaque(s, nullptr));
                drawn = true;
                break;
            }
            case DrawKind::Line: {
                const LineCommand& c = list.line(e);
                auto pts = list.linePoints(e);
                if (pts.size() < 2) continue;
                Bounds b;
                for (const Vec2& p : pts) b.add(m.apply(p));
                // The root of the determinant is the matrix's average scale. At 50 pixels per unit
                // on both axes it is 50, so a width of 0.2 pads the box by 10 pixels. Using the
                // full width rather than half leaves room for mitred joins.
                const float pad = std::max(std::fabs(c.widthStart), std::fabs(c.widthEnd)) *
                                  std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
                b.x0 -= pad; b.y0 -= pad; b.x1 += pad; b.y1 += pad;
                if (!b.touches(w.clip)) break;
                LineTexture tex;
                // This shape is never drawn; it is borrowed so that setTexture can work out the
                // sprite's texture window.
                QuadShape uv;
                setTexture(uv, c.sprite);
                tex = {uv.u0, uv.v0, uv.u1, uv.v1, pageOf(c.sprite) != nullptr};
                // The command in the list is const, so the placeholder tint goes on a copy.
                LineCommand drawnLine = c;
                if (c.sprite && c.sprite->placeholder) {
                    drawnLine.colorStart = tint(c.sprite, c.colorStart);
                    drawnLine.colorEnd = tint(c.sprite, c.colorEnd);
                }
                PlanItem& it = w.itemFor(pageOf(c.sprite));
                LineMesh::append(w.pass.mesh, it.firstVertex, drawnLine, pts, m, tex);
                w.close(it);
                drawn = true;
                break;
            }
            case DrawKind::Text: {
                const TextCommand& c = list.text(e);
                if (c.text.empty() || c.color.a <= 0.0f) continue;
                // Text may overflow its box a little; only boxes far outside are dropped.
                Bounds b;
                b.add(m.apply({c.box.x - c.fontSize, c.box.y - c.fontSize}));
                b.add(m.apply({c.box.x + c.box.w + c.fontSize, c.box.y + c.box.h + c.fontSize}));
                if (!b.touches(w.clip)) break;
                w.text(&c);
                ++out.stats.texts;
                drawn = true;
                break;
            }
        }
        if (drawn) ++out.stats.visible;
        else ++out.stats.culled;
    }
    // A text item counts as one batch here, whatever it takes to draw.
    out.stats.batches = static_cast<int>(out.world.items.size() + out.canvas.items.size());
    out.stats.vertices = static_cast<int>(out.world.mesh.vertices.size() + out.canvas.mesh.vertices.size());
}

}  // namespace hl
