// One physics step of a busy stage: 500 dynamic bodies tumbling onto 2,000
// static ground tiles, with the reports drained as the game loop does.
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TileGround.h"

namespace {

using namespace hl;

constexpr int kTilesWide = 400;
constexpr int kTilesDeep = 5;  // 400 x 5 = 2,000 tiles
constexpr int kBodies = 500;
// Rebuild after this many steps so the bodies are still moving, not asleep.
constexpr int kStepsPerScene = 250;

// The values travel through Arg() as 0, 1 and 2 and are cast back in BM_PhysicsStep, so the order
// here decides which number labels which ground in the results.
enum class Ground { SingleTiles, MergedBoxes, Chains };

std::unique_ptr<PhysicsWorld> buildScene(Ground ground) {
    auto world = std::make_unique<PhysicsWorld>();
    TileGrid grid;
    grid.width = kTilesWide;
    grid.height = kTilesDeep;
    grid.cells.assign(static_cast<std::size_t>(kTilesWide * kTilesDeep), 1);

    // Centres the ground on x = 0 and puts its surface at y = 0: 400 x 5 tiles span x -200 to 200
    // and y -5 to 0.
    const Vec2 origin{-static_cast<float>(kTilesWide) * 0.5f, -static_cast<float>(grid.height)};
    if (ground == Ground::SingleTiles) {
        BodyDef bd;
        bd.type = BodyType::Static;
        bd.position = origin;
        const BodyId body = world->createBody(bd);
        for (int y = 0; y < grid.height; ++y) {
            for (int x = 0; x < grid.width; ++x) {
                if (!grid.solid(x, y)) continue;
                // Collider offsets are relative to the body at origin, and the half tile reaches
                // the centre: tile (0, 0) sits at (-199.5, -4.5) in the world.
                world->addCollider(body, ColliderDef::box({1.0f, 1.0f}, {x + 0.5f, y + 0.5f}));
            }
        }
    } else {
        TileGroundOptions options;
        options.shape = ground == Ground::Chains ? TileGroundShape::Chains : TileGroundShape::Boxes;
        options.origin = origin;
        TileGround::build(*world, grid, options);
    }

    for (int i = 0; i < kBodies; ++i) {
        BodyDef bd;
        // Five rows of 100: x runs from -65 to 63.7 and y from 2 to 8, so all start above the
        // ground and well inside its ends.
        bd.position = {static_cast<float>(i % 100) * 1.3f - 65.0f, 2.0f + static_cast<float>(i / 100) * 1.5f};
        bd.rotation = static_cast<float>(i * 7);
        bd.userId = static_cast<std::uint64_t>(i + 1);
        const BodyId body = world->createBody(bd);
        // Every third body is a circle, giving 167 circles and 333 boxes.
        world->addCollider(body, i % 3 == 0 ? ColliderDef::circle(0.45f) : ColliderDef::box({0.9f, 0.7f}));
    }
    return world;
}

void BM_PhysicsStep(benchmark::State& state) {
    const auto ground = static_cast<Ground>(state.range(0));
    auto world = buildScene(ground);
    int steps = 0;
    std::size_t reports = 0;
    for (auto _ : state) {
        // Rebuilding happens with the clock paused, and the first scene is built before the loop,
        // so construction stays out of the step time.
        if (steps == kStepsPerScene) {
            state.PauseTiming();
            world = buildScene(ground);
            steps = 0;
            state.ResumeTiming();
        }
        world->step(world->fixedStep());
        reports += world->takeEvents().size();
        ++steps;
    }
    benchmark::DoNotOptimize(reports);
    // kAvgIterations divides the total by the iterations, one step each.
    state.counters["reports/step"] =
        benchmark::Counter(static_cast<double>(reports), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(static_cast<int>(Ground::SingleTiles))
    ->Arg(static_cast<int>(Ground::MergedBoxes))
    ->Arg(static_cast<int>(Ground::Chains))
    ->ArgName("ground")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
