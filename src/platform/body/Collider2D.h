#pragma once
// Base of the collider components. A collider joins the nearest Rigidbody2D
// on its object or a parent; without one it is static ground of its own,
// placed where its object is (and moved along when game code moves it).
// Sizes scale with the object's world scale.
//
// The collider is in the world while it is enabled and its object active;
// switching either off ends its touches (Exit reports to the other side).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentDecl.h"
#include "platform/physics/ColliderDef.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsHandles.h"

namespace hl {

class GameObject;
class PhysicsWorld;
class Rigidbody2D;
struct ColliderPlacement;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;

    static void describe(TypeBuilder<Collider2D>& t);

    Rigidbody2D* attachedRigidbody() const { return rb_.get(); }
    BodyId bodyId() const { return body_; }
    const std::vector<ColliderId>& colliderIds() const { return ids_; }
    bool isTouching(LayerMask mask = LayerMask::all()) const;
    // Shape fields changed by code are picked up before the next step; this
    // applies them at once (for a query in the same frame).
    void refresh();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // PhysicsSystem plumbing.
    bool attached() const { return attached_; }
    Rigidbody2D* findRigidbody() const;
    void attach();
    void detach();
    void reattach();
    void forgetWorld();
    void syncBeforeStep(PhysicsWorld& world);
    void recordTransform();

protected:
    // The world shapes for this collider, in the body's frame.
    virtual void buildShapes(const ColliderPlacement& place, std::vector<ColliderDef>& out) const = 0;
    // Simple shapes are rebuilt and compared before every step, which picks
    // up field changes; large ones rebuild only when marked or moved.
    virtual bool rebuildEachStep() const { return true; }
    void markShapeDirty() { shapeDirty_ = true; }

private:
    std::vector<ColliderDef> makeDefs() const;
    void apply(PhysicsWorld& world, std::vector<ColliderDef> defs);

    Ref<Rigidbody2D> rb_;
    BodyId body_{};
    BodyId ownBody_{};
    std::vector<ColliderId> ids_;
    std::vector<ColliderDef> applied_;
    std::uint64_t seenVersion_ = 0;
    const GameObject* seenParent_ = nullptr;
    bool attached_ = false;
    bool shapeDirty_ = false;
};

}  // namespace hl
