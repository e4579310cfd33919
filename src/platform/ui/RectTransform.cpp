#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/render/ViewTransform.h"
#include "platform/view/RenderSystem.h"

namespace hl {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::rectIn(const Rect& parent) const {
    Vec2 lo{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    Vec2 hi{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    Vec2 size = (hi - lo) + sizeDelta;
    Vec2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    Vec2 pivotAt = reference + anchoredPosition;
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

namespace {

const RectTransform* parentRectTransform(const GameObject& o) {
    for (GameObject* p = o.parent(); p; p = p->parent())
        if (auto* rt = p->getComponent<RectTransform>()) return rt;
    return nullptr;
}

}  // namespace

Rect RectTransform::canvasRect() {
    if (RenderSystem* view = RenderSystem::instance()) return ViewTransform::canvasRectFor(view->renderer().outputSize());
    return kCanvasRect;
}

Rect RectTransform::parentRect() const {
    const RectTransform* parent = parentRectTransform(gameObject());
    return parent ? parent->layoutRect() : canvasRect();
}

Rect RectTransform::layoutRect() const { return rectIn(parentRect()); }

Rect RectTransform::worldRect() const {
    Rect r = layoutRect();
    Vec2 lo{r.x, r.y};
    Vec2 hi{r.x + r.w, r.y + r.h};
    // Innermost scale first: every layout rect lives in the same unscaled
    // canvas frame, so each scale acts about its own pivot in that frame.
    // Objects between two RectTransforms scale about the inner widget's pivot.
    const GameObject* o = &gameObject();
    const RectTransform* rt = this;
    Rect own = r;
    while (o) {
        Vec2 s = o->localScale();
        // The canvas itself is fixed to the reference size; its scale means nothing to the layout.
        if ((s.x != 1.0f || s.y != 1.0f) && !o->getComponent<Canvas>()) {
            Vec2 at{own.x + own.w * rt->pivot.x, own.y + own.h * rt->pivot.y};
            lo = {at.x + (lo.x - at.x) * s.x, at.y + (lo.y - at.y) * s.y};
            hi = {at.x + (hi.x - at.x) * s.x, at.y + (hi.y - at.y) * s.y};
        }
        o = o->parent();
        if (o) {
            if (auto* next = o->getComponent<RectTransform>()) {
                rt = next;
                own = next->layoutRect();
            }
        }
    }
    // A mirrored scale flips the corners; the rect stays min corner and size.
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
}

void RectTransform::setSize(Vec2 size) {
    Rect parent = parentRect();
    Vec2 span{(anchorMax.x - anchorMin.x) * parent.w, (anchorMax.y - anchorMin.y) * parent.h};
    sizeDelta = size - span;
}

}  // namespace hl
