/*
 * Places a layer from the camera's current position, worked out afresh on each call instead of
 * adding steps, so no rounding error builds up.
 */
#include "platform/level/MapParallax.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/view/Camera.h"

namespace hl {

void MapParallax::describe(TypeBuilder<MapParallax>& t) {
    t.field("factor", &MapParallax::factor).field("reference", &MapParallax::reference).field("base", &MapParallax::base);
}

void MapParallax::follow() {
    Scene* scene = gameObject().scene();
    if (!scene) return;
    const Camera* camera = nullptr;
    // The camera found by name wins even when inactive; otherwise the first active one is used.
    if (GameObject* main = scene->find("Main Camera")) camera = main->getComponent<Camera>();
    if (!camera)
        for (Camera* c : scene->findObjectsOfType<Camera>())
            if (c->isActiveAndEnabled()) {
                camera = c;
                break;
            }
    if (!camera) return;
    const GameObject* parent = gameObject().parent();
    const Vec2 eye = camera->gameObject().position();
    const Vec2 d = (parent ? parent->inverseTransformPoint(eye) : eye) - reference;
    // With factor 0.25, a camera 8 units past the reference shifts the layer by 6.
    gameObject().setLocalPosition({base.x + d.x * (1.0f - factor.x), base.y + d.y * (1.0f - factor.y)});
}

}  // namespace hl
