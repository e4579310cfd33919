#pragma once
// What one frame draws. The engine fills it from the scene; renderers read it
// in sorted order: sorting layer, then order in layer, then submission order.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/DrawSpace.h"
#include "platform/render/LineCommand.h"
#include "platform/render/QuadCommand.h"
#include "platform/render/RectCommand.h"
#include "platform/render/SpriteCommand.h"
#include "platform/render/TextCommand.h"

namespace hl {

enum class DrawKind : std::uint8_t { Sprite, Quad, Rect, Line, Text };

struct DrawEntry {
    DrawKind kind = DrawKind::Sprite;
    DrawSpace space = DrawSpace::World;
    int layer = 0;
    int order = 0;
    std::uint32_t sequence = 0;  // submission number, keeps equal keys stable
    std::uint32_t index = 0;     // into the list of its kind
};

class DrawList {
public:
    void clear();

    void addSprite(const SpriteCommand& c);
    void addQuad(const QuadCommand& c);
    void addRect(const RectCommand& c);
    void addLine(const LineCommand& c, std::span<const Vec2> points);
    void addText(TextCommand c);

    // Entries in draw order (sorted on first call after a change).
    const std::vector<DrawEntry>& sorted() const;
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    const SpriteCommand& sprite(const DrawEntry& e) const { return sprites_[e.index]; }
    const QuadCommand& quad(const DrawEntry& e) const { return quads_[e.index]; }
    const RectCommand& rect(const DrawEntry& e) const { return rects_[e.index]; }
    const LineCommand& line(const DrawEntry& e) const { return lines_[e.index].command; }
    std::span<const Vec2> linePoints(const DrawEntry& e) const;
    const TextCommand& text(const DrawEntry& e) const { return texts_[e.index]; }

private:
    struct StoredLine {
        LineCommand command;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    void push(DrawKind kind, DrawSpace space, int layer, int order, std::size_t index);

    std::vector<SpriteCommand> sprites_;
    std::vector<QuadCommand> quads_;
    std::vector<RectCommand> rects_;
    std::vector<StoredLine> lines_;
    std::vector<Vec2> points_;
    std::vector<TextCommand> texts_;
    mutable std::vector<DrawEntry> entries_;
    mutable bool sorted_ = true;
};

}  // namespace hl
