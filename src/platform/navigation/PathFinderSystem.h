#pragma once
// The route service enemies ask for a way around the ground of the active
// scene. One per engine, added after the PhysicsSystem:
//
//   PathFinderSystem paths(engine);   // or a.own(std::make_shared<PathFinderSystem>(a.engine()))
//
// The grid: rebuildGrid() (usually from a PathGridArea in the stage data)
// lays cells over an area and blocks every cell overlapped by an enabled,
// solid collider on the layer "Ground" (boxes, circles, polygons, edges and
// tile ground, by their exact shapes as the physics world holds them).
//
// Answers: every callback runs in afterUpdate, once per frame — after the
// fixed steps, update, delayed calls and sequences, before lateUpdate. A
// request made before that point in a frame is answered in that same frame's
// afterUpdate; one made later (lateUpdate, or inside a callback) in the next
// frame's. Searches may run on a worker thread, but which frame an answer
// arrives in never depends on it, so replays stay exact.
//
// Without a grid a request fails (failed set, failure Unreachable), answered
// at the same point as any other. An owner destroyed before its answer (or
// whose object is waiting to be destroyed at the end of the frame) gets no
// callback; a scene change forgets the grid and every open request.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/path/PathGrid.h"
#include "platform/path/PathResult.h"

namespace hl {

class Component;
class Engine;
class GridPathFinder;

class PathFinderSystem : public EngineSystem {
public:
    using Callback = std::function<void(const PathResult&)>;

    struct Options {
        bool useWorkerThread = true;
        int snapRadius = 2;  // cells a start or end inside a wall may move to reach a free cell
    };

    // Grids larger than this many cells are refused (a typo in a stage's size
    // should not take all memory).
    static constexpr std::int64_t kMaxCells = 4'000'000;

    explicit PathFinderSystem(Engine& engine);
    PathFinderSystem(Engine& engine, Options options);
    ~PathFinderSystem() override;
    PathFinderSystem(const PathFinderSystem&) = delete;
    PathFinderSystem& operator=(const PathFinderSystem&) = delete;

    // The path finder of the running engine; null when it has none.
    static PathFinderSystem* instance();

    // Replaces the grid; requests already made keep searching the old one.
    // A bad area or cell size (not positive, not finite, too many cells)
    // keeps the old grid, logs one warning and returns false.
    bool rebuildGrid(Rect area, float cellSize = 0.5f);
    bool hasGrid() const { return grid_.has_value(); }
    const PathGrid* grid() const { return grid_ ? &*grid_ : nullptr; }

    // Returns the request's id (result.requestId), counting from 1 per system.
    std::uint64_t request(const Component& owner, Vec2 start, Vec2 end, Callback done);
    // Whether the owner's last request has been answered or dropped; true for
    // an owner that never asked.
    bool isDone(const Component& owner) const;
    // Drops the owner's open requests: their callbacks never run.
    void cancel(const Component& owner);
    std::size_t pendingCount() const;

    // EngineSystem.
    void afterUpdate(Engine& engine) override;
    void beforeSceneChange(Engine& engine) override;
    void onObjectDestroyed(Engine& engine, GameObject& object) override;

private:
    struct Failure {
        std::uint64_t ticket = 0;
        std::uint64_t owner = 0;
        Ref<const Component> ref;
        Callback done;
    };

    void cancelOwner(std::uint64_t owner);
    void finish(std::uint64_t owner, std::uint64_t ticket);
    void clearAll();

    Engine& engine_;
    Options options_;
    std::optional<PathGrid> grid_;
    std::shared_ptr<GridPathFinder> finder_;
    std::deque<Failure> failures_;                    // requests made without a grid, in order
    std::map<std::uint64_t, std::uint64_t> openLast_;  // owner -> ticket of its open last request
    std::uint64_t nextTicket_ = 1;
    std::uint64_t generation_ = 0;  // counts scene changes
};

}  // namespace hl
