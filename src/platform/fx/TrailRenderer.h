#pragma once
// A fading ribbon behind a moving object (dash streaks, thrown eggs). The
// object's position is recorded whenever it moved `minVertexDistance` from
// the last point; each point lives `time` seconds. Width and colour blend
// from the head (the object) to the tail; the default colours fade the tail
// to nothing.
//
// When the object is destroyed (or detach() is called) the ribbon is handed
// to an object of its own in the scene and keeps fading over its time
// instead of vanishing with its owner; that object goes once the last point
// has expired.
//
//   {"type": "TrailRenderer", "time": 0.3, "startWidth": 0.4, "endWidth": 0,
//    "startColor": [1, 1, 1, 0.8], "sortingLayer": "Effect"}
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/fx/FxChoices.h"
#include "platform/fx/SpriteLookup.h"
#include "platform/render/LineCommand.h"
#include "platform/view/Drawable.h"

namespace hl {

struct TrailPoint {
    Vec2 position;   // world units
    double born = 0.0;  // trail clock seconds
};

class TrailRenderer : public Component, public Drawable {
public:
    float time = 5.0f;               // seconds a point lives
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;         // at the head
    float endWidth = 0.0f;           // at the tail
    Color startColor;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;
    bool detachOnDestroy = true;     // leave the ribbon fading when the object goes
    bool useUnscaledTime = false;
    std::string texture;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float tilesPerUnit = 1.0f;
    std::string sortingLayer = "Default";
    int orderInLayer = 0;

    static void describe(TypeBuilder<TrailRenderer>& t);

    void Clear();  // drops every point
    // Hands the current ribbon to a fading object of its own; this trail
    // starts afresh. Returns that object (null when there was nothing to hand over).
    GameObject* detach();
    bool detached() const { return detached_; }

    // Advances the trail clock, expires old points and records the object's position.
    void step(double dt);

    // Oldest first; the head (live object position) is not included.
    const std::vector<TrailPoint>& trailPoints() const { return points_; }
    // Head first, as drawn (the object's position leads while attached and emitting).
    std::vector<Vec2> drawnPoints() const;
    LineCommand command(const struct Sprite* sprite, int layer) const;
    double clock() const { return clock_; }

    void lateUpdate() override;
    void onDestroy() override;
    void collectDraws(DrawContext& ctx) override;

private:
    void expire();
    void copySettingsTo(TrailRenderer& other) const;

    std::vector<TrailPoint> points_;
    std::vector<Vec2> scratch_;
    SpriteLookup sprite_;
    double clock_ = 0.0;
    bool detached_ = false;
};

}  // namespace hl
