/*
 * Records where an object has been and draws the points as a ribbon that expires from its tail.
 * lateUpdate drives step, which advances the trail's own clock, drops old points and then records
 * the current position. collectDraws builds the line afresh from points_, newest first. When the
 * object is destroyed, onDestroy uses detach to move the points to a new object, whose trail
 * records nothing and removes that object once it is empty.
 */
#include "platform/fx/TrailRenderer.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fx/FxFields.h"
#include "platform/render/Sprite.h"

namespace hl {

void TrailRenderer::describe(TypeBuilder<TrailRenderer>& t) {
    t.field("time", &TrailRenderer::time)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("emitting", &TrailRenderer::emitting)
        .field("detachOnDestroy", &TrailRenderer::detachOnDestroy)
        .field("useUnscaledTime", &TrailRenderer::useUnscaledTime)
        .field("texture", &TrailRenderer::texture)
        .field("textureMode", &TrailRenderer::textureMode)
        .field("tilesPerUnit", &TrailRenderer::tilesPerUnit)
        .field("sortingLayer", &TrailRenderer::sortingLayer)
        .field("orderInLayer", &TrailRenderer::orderInLayer);
    t.operation("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::Clear() { points_.clear(); }

// With the clock at 5 and time 0.3, points born at 4.7 or earlier go. This relies on points_ being
// sorted by birth, which holds because the clock never runs backwards.
void TrailRenderer::expire() {
    const double oldest = clock_ - static_cast<double>(std::max(time, 0.0f));
    // Points are oldest first: drop the front that has lived its time.
    auto firstLive = std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& p) { return p.born > oldest; });
    points_.erase(points_.begin(), firstLive);
}

// Expiry comes before recording, so a point added in this step survives it even when time is 0.
void TrailRenderer::step(double dt) {
    if (dt > 0.0) clock_ += dt;  // also skips NaN
    expire();
    // A detached trail stops here: it still ages but gains no points.
    if (detached_ || !emitting) return;
    const Vec2 here = gameObject().position();
    const float minD = std::max(minVertexDistance, 0.0f);
    if (points_.empty()) {
        points_.push_back({here, clock_});
        return;
    }
    const float moved = Vec2::distance(points_.back().position, here);
    // The test against zero matters when minVertexDistance is 0, where a resting object would
    // otherwise add a duplicate point each step.
    if (moved > 0.0f && moved >= minD) points_.push_back({here, clock_});
}

std::vector<Vec2> TrailRenderer::drawnPoints() const {
    std::vector<Vec2> out;
    out.reserve(points_.size() + 1);
    if (!detached_ && emitting && !points_.empty()) {
        const Vec2 head = gameObject().position();
        // Joins the ribbon to the object between recorded points. An equal position is skipped, as
        // it would add a segment of no length.
        if (head != points_.back().position) out.push_back(head);
    }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) out.push_back(it->position);
    return out;
}

LineCommand TrailRenderer::command(const Sprite* sprite, int layer) const {
    LineCommand c;
    c.widthStart = startWidth;
    c.widthEnd = endWidth;
    c.colorStart = startColor;
    c.colorEnd = endColor;
    c.sprite = sprite;
    // 0 stands for no tiling, and also covers tile mode without a sprite or with a rate that is
    // not positive.
    c.tilesPerUnit = (sprite && textureMode == LineTextureMode::Tile && tilesPerUnit > 0.0f) ? tilesPerUnit : 0.0f;
    c.layer = layer;
    c.order = orderInLayer;
    c.space = DrawSpace::World;
    return c;
}

// Leaves out emitting and detachOnDestroy, which detach sets itself. A new setting that affects
// the look or fading must be added here, or ribbons change when handed over.
void TrailRenderer::copySettingsTo(TrailRenderer& o) const {
    o.time = time;
    o.minVertexDistance = minVertexDistance;
    o.startWidth = startWidth;
    o.endWidth = endWidth;
    o.startColor = startColor;
    o.endColor = endColor;
    o.useUnscaledTime = useUnscaledTime;
    o.texture = texture;
    o.textureMode = textureMode;
    o.tilesPerUnit = tilesPerUnit;
    o.sortingLayer = sortingLayer;
    o.orderInLayer = orderInLayer;
}

GameObject* TrailRenderer::detach() {
    if (detached_ || points_.empty()) return nullptr;
    Scene* scene = gameObject().scene();
    if (!scene) return nullptr;
    // The head is where the object is now; keep it as the ribbon's last point.
    const Vec2 head = gameObject().position();
    if (head != points_.back().position) points_.push_back({head, clock_});
    GameObject* ghost = scene->createObject(gameObject().name() + " (trail)");
    ghost->setPosition(head);
    auto* copy = ghost->addComponent<TrailRenderer>();
    copySettingsTo(*copy);
    copy->points_ = std::move(points_);
    // Birth times are measured on this clock. Had the copy started at 0, a point born at 100 would
    // stay until the new clock passed 100 plus `time`.
    copy->clock_ = clock_;
    // These three flags make the copy only fade, never record, and not hand its points on again
    // when it is destroyed.
    copy->emitting = false;
    copy->detachOnDestroy = false;
    copy->detached_ = true;
    // A moved-from vector has unspecified contents, so it is emptied explicitly for the fresh
    // start.
    points_.clear();
    return ghost;
}

void TrailRenderer::lateUpdate() {
    const GameClock& c = engine().clock();
    step(useUnscaledTime ? c.realDelta() : c.delta());
    // Only a detached trail removes its object; an attached one may be empty and still in use.
    if (detached_ && points_.empty()) engine().destroy(&gameObject());
}

void TrailRenderer::onDestroy() {
    if (!detachOnDestroy || detached_ || points_.empty()) return;
    // On a scene change the copy lands in the scene being freed and goes with it.
    if (Scene* scene = gameObject().scene(); !scene || !scene->live()) return;
    detach();
}

void TrailRenderer::collectDraws(DrawContext& ctx) {
    scratch_ = drawnPoints();
    if (scratch_.size() < 2) return;
    const Sprite* s = sprite_.find(texture, ctx.sprites, ctx.libraryVersion, "TrailRenderer", gameObject().name());
    ctx.list.addLine(command(s, ctx.layers.index(sortingLayer)), scratch_);
}

}  // namespace hl
