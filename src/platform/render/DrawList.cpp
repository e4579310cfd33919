/*
 * Collects draw commands in one list per kind and keeps a small entry for each; only the entries
 * are sorted. An add stores the command, then push() records its index and checks whether the
 * order still holds, so sorted() can skip the sort when it does. Indices start again after
 * clear(), so older entries must not be used.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

namespace hl {

void DrawList::clear() {
    sprites_.clear();
    quads_.clear();
    rects_.clear();
    lines_.clear();
    points_.clear();
    texts_.clear();
    entries_.clear();
    sorted_ = true;
}

void DrawList::push(DrawKind kind, DrawSpace space, int layer, int order, std::size_t index) {
    DrawEntry e;
    e.kind = kind;
    e.space = space;
    e.layer = layer;
    e.order = order;
    e.sequence = static_cast<std::uint32_t>(entries_.size());
    e.index = static_cast<std::uint32_t>(index);
    if (!entries_.empty()) {
        const DrawEntry& last = entries_.back();
        // While sorted_ holds, the last entry is the greatest, so one comparison is enough. Order
        // 5 then order 3 in one layer clears the flag; equal keys keep it, as sequence rises.
        if (last.layer > layer || (last.layer == layer && last.order > order)) sorted_ = false;
    }
    entries_.push_back(e);
}

void DrawList::addSprite(const SpriteCommand& c) {
    sprites_.push_back(c);
    push(DrawKind::Sprite, DrawSpace::World, c.layer, c.order, sprites_.size() - 1);
}

void DrawList::addQuad(const QuadCommand& c) {
    quads_.push_back(c);
    push(DrawKind::Quad, c.space, c.layer, c.order, quads_.size() - 1);
}

void DrawList::addRect(const RectCommand& c) {
    rects_.push_back(c);
    push(DrawKind::Rect, c.space, c.layer, c.order, rects_.size() - 1);
}

void DrawList::addLine(const LineCommand& c, std::span<const Vec2> points) {
    // Offsets rather than pointers, as points_ may move when it grows: with 5 points stored, a
    // line of 3 gets first 5 and count 3.
    StoredLine s{c, static_cast<std::uint32_t>(points_.size()), static_cast<std::uint32_t>(points.size())};
    points_.insert(points_.end(), points.begin(), points.end());
    lines_.push_back(s);
    push(DrawKind::Line, c.space, c.layer, c.order, lines_.size() - 1);
}

void DrawList::addText(TextCommand c) {
    const int layer = c.layer, order = c.order;
    texts_.push_back(std::move(c));
    push(DrawKind::Text, DrawSpace::Canvas, layer, order, texts_.size() - 1);
}

std::span<const Vec2> DrawList::linePoints(const DrawEntry& e) const {
    const StoredLine& s = lines_[e.index];
    // The view lasts until the next addLine() or clear().
    return {points_.data() + s.first, s.count};
}

const std::vector<DrawEntry>& DrawList::sorted() const {
    if (!sorted_) {
        // std::sort is not stable, so sequence settles ties.
        std::sort(entries_.begin(), entries_.end(), [](const DrawEntry& a, const DrawEntry& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.sequence < b.sequence;
        });
        sorted_ = true;
    }
    return entries_;
}

}  // namespace hl
