/*
 * Gives each physics test a fresh world whose game layers are already named, plus short calls that
 * fill it with a floor, boxes and triggers. The helpers put one user id on both a body and its
 * collider, so a report can be traced back through either. steps and stepAndCollect advance the
 * world by its own fixed step, and the tests read the results straight from world.
 */
#pragma once
// A small world with a floor, and helpers to drop things on it.
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"

namespace hl::test {

class PhysicsTestScene : public ::testing::Test {
protected:
    static PhysicsLayers gameLayers() {
        PhysicsLayers layers;
        layers.setName(3, "Ground");
        layers.setName(6, "Object");
        layers.setName(7, "Enemy");
        layers.setName(8, "Player");
        layers.setName(9, "DEADABLE");
        return layers;
    }

    explicit PhysicsTestScene(PhysicsLayers layers = gameLayers()) : world(PhysicsSettings{}, std::move(layers)) {}

    int layer(const char* name) const { return world.layers().indexOf(name); }

    // A 20 m wide, 1 m thick floor whose top is at y = 0.
    ColliderId addFloor(std::uint64_t userId = 1) {
        BodyDef bd;
        bd.type = BodyType::Static;
        // The position is the centre of the box: -0.5 plus half the 1 m height puts the top at 0.
        bd.position = {0.0f, -0.5f};
        bd.userId = userId;
        floorBody = world.createBody(bd);
        ColliderDef cd = ColliderDef::box({20.0f, 1.0f});
        cd.layer = layer("Ground");
        cd.userId = userId;
        return world.addCollider(floorBody, cd);
    }

    // The body type stays at BodyDef's default, which the falling tests need to be dynamic. A box
    // resting on the floor has its centre at y = 0.5.
    BodyId addDynamicBox(Vec2 at, std::uint64_t userId, ColliderId* collider = nullptr, int layerIndex = 0) {
        BodyDef bd;
        bd.position = at;
        bd.userId = userId;
        const BodyId body = world.createBody(bd);
        ColliderDef cd = ColliderDef::box({1.0f, 1.0f});
        cd.layer = layerIndex;
        cd.userId = userId;
        const ColliderId c = world.addCollider(body, cd);
        if (collider != nullptr) *collider = c;
        return body;
    }

    ColliderId addStaticTrigger(Vec2 at, Vec2 size, std::uint64_t userId, int layerIndex = 0) {
        BodyDef bd;
        bd.type = BodyType::Static;
        bd.position = at;
        bd.userId = userId;
        const BodyId body = world.createBody(bd);
        ColliderDef cd = ColliderDef::box(size);
        cd.trigger = true;
        cd.layer = layerIndex;
        cd.userId = userId;
        return world.addCollider(body, cd);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(world.fixedStep());
    }

    // The reports of one step told to `self`.
    std::vector<PhysicsEvent> stepAndCollect(ColliderId self) {
        world.step(world.fixedStep());
        std::vector<PhysicsEvent> mine;
        // Reports for other colliders are dropped here, so a step can be collected for one
        // collider.
        for (const auto& e : world.takeEvents()) {
            if (e.self.collider == self) mine.push_back(e);
        }
        return mine;
    }

    PhysicsWorld world;
    BodyId floorBody{};
};

}  // namespace hl::test
