/*
 * Holds a list of waypoints with an index into it, and hands requests on to the path finder. An
 * index equal to the list's size means the path is used up: waypoint() then gives null until
 * receive puts in a new path.
 */
#include "enemies/EnemyPath.h"

#include "platform/core/Component.h"
#include "platform/navigation/PathFinderSystem.h"
#include "platform/path/PathResult.h"

namespace hl {

bool EnemyPath::isDone(const Component& owner) {
    PathFinderSystem* paths = PathFinderSystem::instance();
    // With no path finder nothing can be pending, so this is true and request then returns false.
    return !paths || paths->isDone(owner);
}

bool EnemyPath::request(const Component& owner, Vec2 from, Vec2 to, std::function<void(const PathResult&)> done) {
    PathFinderSystem* paths = PathFinderSystem::instance();
    if (!paths) return false;
    paths->request(owner, from, to, std::move(done));
    return true;
}

void EnemyPath::receive(const PathResult& result) {
    if (result.failed) return;
    waypoints = result.waypoints;
    hasPath = true;
    currentWaupoint = 0;
}

const Vec2* EnemyPath::waypoint() const {
    if (!hasPath || currentWaupoint < 0 || currentWaupoint >= static_cast<int>(waypoints.size())) return nullptr;
    return &waypoints[static_cast<std::size_t>(currentWaupoint)];
}

bool EnemyPath::advanceIfNear(Vec2 position, float reach) {
    const Vec2* w = waypoint();
    if (!w || Vec2::distance(position, *w) >= reach) return false;
    // One waypoint per call, even when several lie within reach.
    ++currentWaupoint;
    return true;
}

void EnemyPath::clear() {
    waypoints.clear();
    hasPath = false;
    currentWaupoint = 0;
}

}  // namespace hl
