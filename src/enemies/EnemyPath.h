#pragma once
// The found path an enemy steers along, and its requests to the path finder:
// shared by the stand-alone follower (EnemyAI) and the enemies that chase the
// chicken along paths (the weasel, the bat).
//
//   if (EnemyPath::isDone(*this)) path.request(*this, from, to, [self](const PathResult& p) { ... });
//   if (const Vec2* w = path.waypoint()) { steer toward *w; path.advanceIfNear(position, nextWayPointDist); }
//
// Only a path found without error replaces the one being followed; a failed
// answer leaves the old path (or none) in place.
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace hl {

class Component;
struct PathResult;

class EnemyPath {
public:
    std::vector<Vec2> waypoints;
    bool hasPath = false;
    int currentWaupoint = 0;

    // Whether the owner's previous request has been answered (true if it never asked).
    static bool isDone(const Component& owner);
    // Asks for a path from `from` to `to`; `done` gets the answer on the main
    // loop. False (and nothing asked) when the game runs no path finder.
    static bool request(const Component& owner, Vec2 from, Vec2 to, std::function<void(const PathResult&)> done);

    // Takes a finished path: a failed one is ignored, a found one is followed from its first waypoint.
    void receive(const PathResult& result);
    // The waypoint being steered to, or null with no path or past its end.
    const Vec2* waypoint() const;
    // Moves on to the next waypoint when `position` is strictly nearer than `reach` to this one.
    bool advanceIfNear(Vec2 position, float reach);
    int length() const { return hasPath ? static_cast<int>(waypoints.size()) : 0; }
    void clear();
};

}  // namespace hl
