#pragma once
// Where a widget sits on the canvas (reference units, origin bottom-left, y up).
// The canvas is 1920x1080 on a 16:9 screen and grows to the screen's shape on
// others, the 1920x1080 reference area staying centred (see ViewTransform.h):
// on a 2340x1080 phone a root widget lays out against x = -210..2130, so a
// widget anchored to the right edge sits on the real right edge of the screen.
// Anchors are fractions of the parent rectangle; when both anchors of an axis
// meet, the widget keeps its sizeDelta on that axis, otherwise it stretches
// with the parent and sizeDelta is added to the stretched span. The pivot
// (0..1 of the widget) is the point placed at anchoredPosition, measured from
// the pivot-weighted point between the anchors.
#include "platform/core/Component.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class RectTransform : public Component {
public:
    // The 16:9 reference area, always on screen whatever its shape.
    static constexpr Rect kCanvasRect{0.0f, 0.0f, 1920.0f, 1080.0f};
    // The whole canvas the screen shows now, which root widgets lay out
    // against: taken from the running render system's output, or the
    // reference area without one.
    static Rect canvasRect();

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    static void describe(TypeBuilder<RectTransform>& t);

    // The widget's rectangle in canvas pixels, after the object's and its
    // parents' localScale (each about its own pivot, so a button "pop" tween
    // grows in place and takes its caption with it). A widget without a
    // RectTransform parent lays out against the whole canvas.
    Rect worldRect() const;
    // The rectangle before any scale: what anchors and sizes alone give.
    Rect layoutRect() const;
    // The same layout against a given parent rectangle.
    Rect rectIn(const Rect& parent) const;
    // The parent rectangle this widget lays out against (before scale).
    Rect parentRect() const;

    // Setters for tweens and game code.
    void setAnchorMin(Vec2 v) { anchorMin = v; }
    void setAnchorMax(Vec2 v) { anchorMax = v; }
    void setAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    void setPivot(Vec2 v) { pivot = v; }
    void setAnchoredPosition(Vec2 v) { anchoredPosition = v; }
    void setSizeDelta(Vec2 v) { sizeDelta = v; }
    // Resizes along the axes keeping the anchors (what a tween of width and height wants).
    void setSize(Vec2 size);
};

}  // namespace hl
