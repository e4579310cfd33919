#pragma once
// The cave bat: it hangs at its home until the chicken comes within
// chaseDist, then flies after it along paths from the path finder (asked
// for every pathUpdateSeconds while the chicken is in range). When the
// chicken gets away it asks once for a path home, flies back along it and
// settles within kSettleWithin of home.
//
// It flies by setting its position, so its body carries no gravity while it
// lives; stomped, it is pushed down at kStompDrop and falls, and lies down
// ("Enemy_DeathGround") where it lands. Stood up again after a future, it
// waits where it fell and only chases when the chicken comes near.
//
// The path finder's waypoints end at the centre of home's cell, and a
// waypoint counts as reached up to nextWayPointDist away, so a path alone
// leaves the bat short of home: once the path home has run out it flies the
// last stretch straight there.
#include "enemies/Enemy.h"
#include "enemies/EnemyPath.h"

namespace hl {

struct PathResult;

class BatEnemy : public Enemy {
public:
    static constexpr Vec2 kProbeSize{1.0f, 0.5f};
    // Home when nearer than this.
    static constexpr float kSettleWithin = 0.1f;
    // A stomped bat is sent down at this speed, and falls with this gravity.
    static constexpr Vec2 kStompDrop{0.0f, -5.0f};
    static constexpr float kDeadGravityScale = 2.5f;
    static constexpr std::string_view kFollowState = "Enemy_Follow";

    float enemySpeed = 0.0f;  // flying speed, units per second
    bool isGround = false;
    Vec2 waitPosition{};      // home: where it was before its first frame
    float chaseDist = 50.0f;
    float pathUpdateSeconds = 0.5f;
    float nextWayPointDist = 3.0f;
    bool followEnabled = true;
    bool directionLookEnabled = true;
    EnemyPath path;

    static void describe(TypeBuilder<BatEnemy>& t);

    void UpdatePath();
    void OnPathComplete(const PathResult& p);

    void awake() override;
    void start() override;
    void fixedUpdate() override;

protected:
    void startSequences() override;
    bool bodyOffAtStomp() const override { return isGround; }
    void onStomped() override;
    void onDeadBodyLanded() override;
    void onRevived() override;
    void onAppeared() override;
    const std::string& deathSound() const override;

private:
    void followPath();
    void flyStraightHome();
    void requestPath(Vec2 to);
    void hold();

    float aliveGravityScale_ = 0.0f;  // the prefab's, given back at the revival
};

}  // namespace hl
