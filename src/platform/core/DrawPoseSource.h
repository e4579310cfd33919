#pragma once
// Where an object is drawn when that differs from where it is simulated.
//
// Physics moves bodies in fixed steps, frames come at any rate; a service
// that knows the last two steps (the physics) can place a body between them
// for the frame. Drawing and the camera ask it; nothing else does, so the
// simulated transforms, the driver's state and its hash never see it.
//
// It lives in the core so the view and the camera can ask without knowing
// the physics: the physics service implements it, the engine's services are
// searched for it.
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace hl {

// A drawn pose against the simulated one; apply() moves any world point of
// the object's subtree along with it.
struct DrawPose {
    Vec2 drawnPosition{};
    float drawnRotation = 0.0f;  // degrees
    Vec2 simulatedPosition{};
    float simulatedRotation = 0.0f;

    float rotationDelta() const { return drawnRotation - simulatedRotation; }
    Vec2 apply(Vec2 world) const {
        const Vec2 d = world - simulatedPosition;
        const float a = rotationDelta();
        if (a == 0.0f) return drawnPosition + d;
        const float r = a * 3.14159265358979f / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        return drawnPosition + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
};

class DrawPoseSource {
public:
    virtual ~DrawPoseSource() = default;
    // True with `pose` filled when `object` itself is drawn off its simulated
    // pose this frame; its children move with it unless they have their own.
    virtual bool drawPose(const GameObject& object, DrawPose& pose) = 0;

    // The first service of the engine that provides drawn poses, or null.
    static DrawPoseSource* find(const Engine& engine) {
        for (EngineSystem* s : engine.systems())
            if (auto* p = dynamic_cast<DrawPoseSource*>(s)) return p;
        return nullptr;
    }

    // Where `object` is drawn: its world position carried by the nearest
    // object above it (or itself) that is drawn off its simulated pose.
    static Vec2 drawnPositionOf(const Engine& engine, const GameObject& object) {
        DrawPoseSource* source = find(engine);
        if (!source) return object.position();
        DrawPose pose;
        for (const GameObject* o = &object; o; o = o->parent())
            if (source->drawPose(*o, pose)) return pose.apply(object.position());
        return object.position();
    }
};

}  // namespace hl
