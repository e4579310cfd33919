#pragma once
// Adds the physics component types to a registry, under the names scene and
// prefab data use: Rigidbody2D, BoxCollider2D, CircleCollider2D,
// PolygonCollider2D, EdgeCollider2D, TileGroundCollider (and the shared
// base Collider2D, which data cannot create).
namespace hl {

class ComponentRegistry;

void registerBodyComponents(ComponentRegistry& registry);

}  // namespace hl
