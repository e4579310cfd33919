/*
 * Collects the scene's graphics in draw order and uses that one list both to emit quads and, read
 * backwards, to find what lies under a pointer. Input flows from beginFrame into the finger
 * methods, which ask handlerAt for the answering component and keep the pressed and hovered
 * handlers per finger in fingers_. Drawing flows from appendFrame, which sets layer_, to
 * appendDrawCommands, which adds the focus frame for the object focus_ names. Handlers run in the
 * middle of these steps and may disable components, so asHandler checks again before each
 * callback.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace hl {

namespace {

// The most recently constructed system; its destructor hands the place back to the one before it.
UiSystem* gInstance = nullptr;

// An inactive object hides its whole subtree, but a disabled Canvas does not: the search goes on
// into its children.
void collectCanvases(GameObject& o, std::vector<const Canvas*>& out) {
    if (!o.activeSelf()) return;
    if (auto* c = o.getComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;  // a nested canvas draws as part of its parent
    }
    for (const auto& ch : o.children()) collectCanvases(*ch, out);
}

// Does not stop at a nested Canvas, so graphics below one keep their hierarchy place and its
// sortingOrder has no effect on them.
void collectGraphics(GameObject& o, std::vector<Graphic*>& out) {
    if (!o.activeSelf()) return;
    // Cheap test before the casts; the loop then takes every enabled graphic on the object, in
    // component order.
    if (o.getComponent<Graphic>())  // remembered: most objects have none
        for (const auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->isDestroyed() && g->enabled()) out.push_back(g);
    for (const auto& ch : o.children()) collectGraphics(*ch, out);
}

bool activeScene(Engine* e) { return e != nullptr; }

// The component that answers for a widget: the first PointerHandler on it or up the tree.
Component* handlerFor(GameObject& o) {
    for (GameObject* p = &o; p; p = p->parent())
        for (const auto& c : p->components())
            if (!c->isDestroyed() && c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get()))
                return c.get();
    return nullptr;
}

// PointerHandler is not a Component, so a cross cast is needed. Null, inactive and disabled
// components all give null, which lets callers skip the callback with one test.
PointerHandler* asHandler(Component* c) {
    return c && c->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

}  // namespace

UiSystem* UiSystem::instance() { return gInstance; }

UiSystem::UiSystem() : previousInstance_(gInstance) { gInstance = this; }

UiSystem::~UiSystem() {
    if (gInstance == this) gInstance = previousInstance_;
}

std::vector<Graphic*> UiSystem::graphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    Engine* e = Engine::currentOrNull();
    if (!activeScene(e)) return out;
    std::vector<const Canvas*> canvases;
    for (const auto& r : e->scene().roots()) collectCanvases(*r, canvases);
    // The sort must be stable, or canvases with equal sortingOrder could lose their scene order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* c : canvases) {
        if (!c->gameObject().activeInHierarchy()) continue;
        collectGraphics(c->gameObject(), out);
    }
    return out;
}

void UiSystem::appendFocusFrame(const Graphic& target, DrawList& list, const SpriteLibrary* sprites,
                                int order) const {
    const FocusGroup* group = focus_.group();
    const RectTransform* rt = target.rectTransform();
    if (!group || !rt) return;
    // The frame breathes on real time, so it moves in a paused game too.
    constexpr float kPulseHz = 1.1f, kPulseDepth = 0.22f, kPi = 3.14159265f;
    const Engine* e = Engine::currentOrNull();
    const float t = e ? static_cast<float>(e->clock().realTime()) : 0.0f;
    // Swings between 1 when the sine is -1 and 1 - 0.22 = 0.78 when it is 1, so the frame dims
    // slightly and never vanishes.
    const float pulse = 1.0f - kPulseDepth * 0.5f * (1.0f + std::sin(t * 2.0f * kPi * kPulseHz));
    const Rect r = rt->worldRect();
    const float pad = group->framePadding;
    QuadCommand q;
    q.sprite = sprites && !group->frameSprite.empty() ? sprites->find(group->frameSprite) : nullptr;
    // Padding goes on both sides: a 200x80 button with a padding of 10 gets a 220x100 frame.
    q.rect = {r.x - pad, r.y - pad, r.w + 2.0f * pad, r.h + 2.0f * pad};
    q.color = group->frameColor;
    // Not faded with its button: a blinking row of chickens keeps a steady frame.
    q.color.a *= pulse;
    q.layer = layer_;
    q.order = order;
    q.space = DrawSpace::Canvas;
    if (q.sprite && q.sprite->border.any()) {
        constexpr float kReferencePixelsPerUnit = 100.0f;  // as Image slices
        const float ppu = q.sprite->pixelsPerUnit > 0.0f ? q.sprite->pixelsPerUnit : kReferencePixelsPerUnit;
        q.sliced = true;
        q.borderScale = kReferencePixelsPerUnit / ppu;
    }
    // Unlike an Image, a frame without a sprite draws nothing, since a plain quad would cover the
    // button.
    if (q.sprite) list.addQuad(q);
}

void UiSystem::appendDrawCommands(DrawList& list, const SpriteLibrary* sprites) const {
    int order = 0;
    const GameObject* framed = focus_.framed();
    for (Graphic* g : graphicsInDrawOrder()) {
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        UiDrawContext ctx;
        ctx.list = &list;
        ctx.sprites = sprites;
        ctx.rect = rt->worldRect();
        ctx.alpha = CanvasGroup::effectiveAlpha(g->gameObject());
        ctx.layer = layer_;
        // Skipped graphics use up a number too, which leaves harmless gaps. The focus frame takes
        // the number right after its graphic, putting it above that graphic and below the later
        // ones.
        ctx.order = order++;
        if (ctx.alpha <= 0.0f || ctx.rect.w <= 0.0f || ctx.rect.h <= 0.0f) continue;
        g->appendDraw(ctx);
        if (framed == &g->gameObject()) appendFocusFrame(*g, list, sprites, order++);
    }
}

void UiSystem::appendFrame(DrawList& list, const SpriteLibrary& sprites, const SortingLayers& layers) {
    // Without a "UI" layer, four named layers give index 3, and an empty list gives 0.
    if (layers.contains("UI")) layer_ = layers.index("UI");
    else layer_ = layers.names().empty() ? 0 : static_cast<int>(layers.names().size()) - 1;
    appendDrawCommands(list, &sprites);
}

Graphic* UiSystem::raycast(Vec2 p) const {
    auto graphics = graphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt || !rt->worldRect().contains(p)) continue;
        // A group that does not block raycasts lets the search continue to whatever is drawn
        // behind it.
        if (!CanvasGroup::effectiveBlocksRaycasts(g->gameObject())) continue;
        return g;
    }
    return nullptr;
}

Component* UiSystem::handlerAt(Vec2 p) const {
    Graphic* hit = raycast(p);
    if (!hit) return nullptr;
    Component* h = handlerFor(hit->gameObject());
    // A locked group still catches the press (it is in front) but nothing under it answers.
    if (h && !CanvasGroup::effectiveInteractable(h->gameObject())) return nullptr;
    return h;
}

// Does nothing while the handler stays the same, so Enter fires once per visit. On a change the
// old handler gets Exit before the new one gets Enter.
void UiSystem::hover(Tracking& t, Component* now, const PointerEvent& e) {
    Component* before = t.hovered.get();
    if (before == now) return;
    if (auto* h = asHandler(before)) h->onPointerExit(e);
    t.hovered.reset(now);
    if (auto* h = asHandler(now)) h->onPointerEnter(e);
}

void UiSystem::fingerDown(int id, Vec2 pos) {
    PointerEvent e{id, pos};
    Tracking& t = fingers_[id];
    Component* h = handlerAt(pos);
    // Hover comes first, so a handler sees Enter before Down.
    hover(t, h, e);
    t.pressed.reset(h);
    if (auto* ph = asHandler(h)) ph->onPointerDown(e);
}

// Only the hover changes here; the pressed handler stays, so a finger may slide off and back and
// still click.
void UiSystem::fingerMoved(int id, Vec2 pos) {
    PointerEvent e{id, pos};
    hover(fingers_[id], handlerAt(pos), e);
}

void UiSystem::fingerUp(int id, Vec2 pos) {
    PointerEvent e{id, pos};
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    // The entry is copied and erased before any callback, so nothing below depends on the map
    // while handlers run.
    Tracking t = it->second;
    fingers_.erase(it);
    // Looked up before Up fires, so changes the Up handler makes to the layout cannot alter which
    // widget counts as under the finger.
    Component* over = handlerAt(pos);
    Component* pressed = t.pressed.get();
    if (auto* ph = asHandler(pressed)) {
        ph->onPointerUp(e);
        // Checked again after Up: the handler may have switched itself off.
        if (over == pressed && asHandler(pressed)) ph->onPointerClick(e);
    }
    if (auto* hh = asHandler(t.hovered.get())) hh->onPointerExit(e);
}

void UiSystem::beginFrame(Engine&) {
    Input* in = Input::instance();
    if (!in) return;
    // Touches first, in the order the fingers came down; then the mouse.
    for (const Touch& t : in->touches()) {
        switch (t.phase) {
            case Touch::Phase::Began: fingerDown(t.fingerId, t.position); break;
            case Touch::Phase::Moved:
            case Touch::Phase::Stationary:
                if (fingers_.count(t.fingerId)) fingerMoved(t.fingerId, t.position);
                else fingerDown(t.fingerId, t.position);  // began before the UI was listening
                break;
            case Touch::Phase::Ended: fingerUp(t.fingerId, t.position); break;
        }
    }
    // A finger that vanished without an Ended phase (input released everything) lets go where it was.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        int id = it->first;
        // Advanced before the erase below, which invalidates only iterators to the erased map
        // entry.
        ++it;
        if (id == PointerEvent::kMouse) continue;
        bool present = std::any_of(in->touches().begin(), in->touches().end(),
                                   [&](const Touch& t) { return t.fingerId == id; });
        if (!present) {
            // A vanished finger gives Up and Exit but no Click, so a cancelled touch does not
            // activate a button.
            auto t = fingers_[id];
            fingers_.erase(id);
            if (auto* ph = asHandler(t.pressed.get())) ph->onPointerUp({id, {}});
            if (auto* hh = asHandler(t.hovered.get())) hh->onPointerExit({id, {}});
        }
    }
    const int mouse = PointerEvent::kMouse;
    Vec2 p = in->pointerPosition();
    if (in->pointerPressed()) fingerDown(mouse, p);
    else if (in->pointerReleased()) fingerUp(mouse, p);
    else if (in->pointerHeld()) fingerMoved(mouse, p);

    if (Engine* e = Engine::currentOrNull()) focus_.step(e->scene(), *in);
}

// Drops all tracking without sending Up or Exit, so handlers must not count on a closing event
// when the scene changes.
void UiSystem::beforeSceneChange(Engine&) {
    fingers_.clear();
    focus_.forget();
}

}  // namespace hl
