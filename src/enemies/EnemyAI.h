#pragma once
// A stand-alone path follower: while the chicken is within activateDist it
// asks the path finder for a way to it every pathUpdateSeconds and pushes
// its body along the path with forces, jumping when the next waypoint lies
// steeply above. Any object with a physics body can carry it.
#include "enemies/EnemyPath.h"
#include "platform/core/ComponentDecl.h"

namespace hl {

class Rigidbody2D;
class SpriteRenderer;
struct PathResult;

class EnemyAI : public Component {
public:
    static constexpr Vec2 kProbeOffset{0.0f, -0.4f};
    static constexpr Vec2 kProbeSize{2.0f, 0.5f};
    // Faces by its motion only when moving faster than this sideways.
    static constexpr float kTurnAbove = 0.05f;

    Ref<GameObject> target;
    float activateDist = 50.0f;
    float pathUpdateSeconds = 0.5f;
    float enemySpeed = 0.0f;  // force factor
    float jumpSpeed = 0.0f;
    float nextWayPointDist = 3.0f;
    float jumpNodeHeightRequirement = 0.8f;
    bool followEnabled = true;
    bool jumpEnabled = true;
    bool directionLookEnabled = true;
    Ref<SpriteRenderer> spriteRenderer;
    EnemyPath path;
    bool isGrounded = false;
    Ref<Rigidbody2D> rb;

    static void describe(TypeBuilder<EnemyAI>& t);

    void UpdatePath();
    void OnPathComplete(const PathResult& p);

    void awake() override;
    void start() override;
    void fixedUpdate() override;

private:
    bool targetInReach() const;
    void PathFollow();
};

}  // namespace hl
