/*
 * Turns owners' route requests into jobs for a GridPathFinder and hands the answers back once per
 * frame from afterUpdate. rebuildGrid creates the finder on first success and afterwards only
 * swaps its grid. A request made with no finder is queued as a failure, and afterUpdate answers
 * those first. Tickets tie an answer to its owner's latest request, while the generation number
 * lets callbacks from before a scene change be recognised and dropped.
 */
#include "platform/navigation/PathFinderSystem.h"

#include <cmath>

#include "platform/body/PhysicsSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/GroundGrid.h"
#include "platform/path/GridPathFinder.h"

namespace hl {

namespace {
// An enemy killed this frame (its object waits for the end of the frame to
// go) no longer wants to walk anywhere.
bool live(const Ref<const Component>& owner) { return owner && !owner->gameObject().destroyPending(); }
}  // namespace

PathFinderSystem::PathFinderSystem(Engine& engine) : PathFinderSystem(engine, Options{}) {}

// The engine is held by reference and used again in the destructor, so it must outlive this
// system.
PathFinderSystem::PathFinderSystem(Engine& engine, Options options) : engine_(engine), options_(options) {
    engine_.addSystem(this);
}

PathFinderSystem::~PathFinderSystem() { engine_.removeSystem(this); }

PathFinderSystem* PathFinderSystem::instance() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<PathFinderSystem>() : nullptr;
}

bool PathFinderSystem::rebuildGrid(Rect area, float cellSize) {
    // Tested separately because NaN compares false with everything and would slip through the `<=
    // 0` checks below.
    const bool finite = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.w) &&
                        std::isfinite(area.h) && std::isfinite(cellSize);
    if (!finite || area.w <= 0.0f || area.h <= 0.0f || cellSize <= 0.0f) {
        Log::warning("path grid: area {}x{} at ({}, {}) with cell size {} is not usable; grid left as it was",
                     area.w, area.h, area.x, area.y, cellSize);
        return false;
    }
    // Counted in double, before anything is cast to int or allocated, so a huge area cannot
    // overflow the count. An area of 20x10 at cell size 0.5 gives 40 * 20 = 800 cells.
    const double cells = std::ceil(static_cast<double>(area.w) / cellSize) * std::ceil(static_cast<double>(area.h) / cellSize);
    if (cells > static_cast<double>(kMaxCells)) {
        Log::warning("path grid: area {}x{} at cell size {} needs {} cells (at most {}); grid left as it was", area.w,
                     area.h, cellSize, cells, kMaxCells);
        return false;
    }

    const int ground = engine_.layers().index("Ground");
    if (ground < 0) Log::warning("path grid: no layer named \"Ground\"; every cell is free");
    PhysicsSystem* physics = engine_.system<PhysicsSystem>();
    if (!physics) Log::warning("path grid: no physics running; every cell is free");

    // A missing layer or missing physics is not a failure: the grid is still built with nothing
    // blocked, and the call returns true.
    const LayerMask layers = ground >= 0 ? LayerMask::of(ground) : LayerMask::none();
    grid_ = GroundGrid::build(physics ? &physics->world() : nullptr, layers, area, cellSize);

    // The finder is kept across rebuilds so that its open requests survive; the options are read
    // only when it is first made.
    if (finder_) {
        finder_->setGrid(*grid_);
    } else {
        GridPathFinder::Options o;
        o.useWorkerThread = options_.useWorkerThread;
        o.snapRadius = options_.snapRadius;
        finder_ = std::make_shared<GridPathFinder>(*grid_, o);
    }
    return true;
}

std::uint64_t PathFinderSystem::request(const Component& owner, Vec2 start, Vec2 end, Callback done) {
    const std::uint64_t ticket = nextTicket_++;
    const std::uint64_t ownerId = owner.instanceId();
    // Recorded before the request is queued, so isDone turns false at once; a second request by
    // the same owner overwrites the first one's ticket.
    openLast_[ownerId] = ticket;
    Ref<const Component> ref(&owner);
    if (!finder_) {
        // Answered as Unreachable in afterUpdate even if a grid is built before then.
        failures_.push_back(Failure{ticket, ownerId, ref, std::move(done)});
        return ticket;
    }
    finder_->request(ownerId, start, end,
                     [this, ticket, ownerId, ref, generation = generation_,
                      done = std::move(done)](const PathResult& result) {
                         if (generation != generation_) return;  // asked for in a stage since left
                         // Runs before the callback, so isDone is already true inside it and a new
                         // request made there keeps its own entry.
                         finish(ownerId, ticket);
                         if (!live(ref) || !done) return;
                         PathResult answer = result;
                         // The finder numbers its requests separately, so its id is replaced by
                         // the ticket the caller was given.
                         answer.requestId = ticket;
                         done(answer);
                     });
    return ticket;
}

bool PathFinderSystem::isDone(const Component& owner) const { return !openLast_.contains(owner.instanceId()); }

void PathFinderSystem::cancel(const Component& owner) { cancelOwner(owner.instanceId()); }

std::size_t PathFinderSystem::pendingCount() const {
    return failures_.size() + (finder_ ? finder_->pendingCount() : 0);
}

// Clears the entry only for the latest ticket: with 4 and 5 open, answering 4 leaves the owner
// busy and answering 5 frees it.
void PathFinderSystem::finish(std::uint64_t owner, std::uint64_t ticket) {
    auto it = openLast_.find(owner);
    if (it != openLast_.end() && it->second == ticket) openLast_.erase(it);
}

void PathFinderSystem::cancelOwner(std::uint64_t owner) {
    if (finder_) finder_->cancel(owner);
    std::erase_if(failures_, [owner](const Failure& f) { return f.owner == owner; });
    openLast_.erase(owner);
}

void PathFinderSystem::afterUpdate(Engine& engine) {
    // Failures asked for inside a callback below wait for the next frame, as
    // the finder's own answers do.
    std::deque<Failure> due;
    due.swap(failures_);
    const std::uint64_t generation = generation_;
    // Failures still in `due` when a callback changes the scene are dropped with it, since
    // clearAll cannot reach this local queue.
    for (Failure& f : due) {
        if (generation != generation_) break;  // a callback changed the scene
        finish(f.owner, f.ticket);
        if (!live(f.ref) || !f.done) continue;
        PathResult result;
        result.requestId = f.ticket;
        result.ownerId = f.owner;
        result.failed = true;
        result.failure = PathFailure::Unreachable;
        f.done(result);
    }
    if (!finder_ || generation != generation_) return;
    // Keeps the finder alive should a callback change the scene under it.
    std::shared_ptr<GridPathFinder> finder = finder_;
    finder->deliver(engine.clock().frame());
}

// Raising the generation makes callbacks of a finder still delivering return early. Tickets are
// not reset, so ids stay unique across scenes.
void PathFinderSystem::clearAll() {
    ++generation_;
    finder_.reset();  // joins the worker (unless delivery holds it); no open callback runs
    grid_.reset();
    failures_.clear();
    openLast_.clear();
}

void PathFinderSystem::beforeSceneChange(Engine&) { clearAll(); }

void PathFinderSystem::onObjectDestroyed(Engine&, GameObject& object) {
    // Requests are keyed by component, not by object, so each component is cancelled in turn.
    for (const auto& c : object.components()) cancelOwner(c->instanceId());
}

}  // namespace hl
