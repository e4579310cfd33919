// A long stage of tile ground (200 x 30 tiles of 1 m: a floor, pillars with
// alternating gaps, floating ledges) under a 0.5 m path grid: the cost of
// laying the grid when the stage starts, and of one chaser's request across
// the whole stage through the engine's frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/body/PhysicsSystem.h"
#include "platform/body/RegisterBodyComponents.h"
#include "platform/body/TileGroundCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/PathFinderSystem.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 30;
const hl::Rect kArea{0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)};

// Rows are stored top first, while solid() counts y up from the floor: solid(x, 0) writes
// rows[29]. It checks no bounds, so the loops below must keep x under 200 and y under 30.
std::vector<std::string> stageRows() {
    std::vector<std::string> rows(kHeight, std::string(kWidth, '.'));
    auto solid = [&](int x, int y) { rows[static_cast<std::size_t>(kHeight - 1 - y)][static_cast<std::size_t>(x)] = '#'; };
    for (int x = 0; x < kWidth; ++x) solid(x, 0), solid(x, 1);
    // Pillars two tiles wide at x = 12, 24 ... 192. At 12 (12 / 12 = 1, odd) tiles are solid from
    // y = 7 up, leaving 2 to 6 open; at 24 they end at y = 24, leaving 25 to 29 open. A path must
    // therefore climb and drop between neighbours.
    for (int x = 12; x < kWidth - 5; x += 12) {
        const bool gapAtTop = (x / 12) % 2 == 0;
        for (int y = 2; y < kHeight; ++y)
            if (gapAtTop ? y < 25 : y >= 7) solid(x, y), solid(x + 1, y);
    }
    std::uint32_t seed = 12345;  // fixed: the same ledges every run
    // Ledges start at x 3 to 192 and y 4 to 25, so x + 3 stays inside the row. None can close a
    // gap: y 2 and 3 stay open in the low ones, 26 to 29 in the high ones.
    for (int i = 0; i < 60; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int x = 3 + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(kWidth - 10));
        seed = seed * 1664525u + 1013904223u;
        const int y = 4 + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(kHeight - 8));
        for (int k = 0; k < 4; ++k) solid(x + k, y);
    }
    return rows;
}

class Stage {
public:
    Stage() {
        root = std::filesystem::temp_directory_path() / ("henloop-navigation-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "engine");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the engine is made. "Ground" has index 1, the number given to setLayer below.
        std::ofstream(root / "engine/layers.json") << R"({"layers": ["Default", "Ground"]})";
        hl::EngineConfig cfg;
        cfg.assetsDir = root.string();
        cfg.headless = true;
        engine = std::make_unique<hl::Engine>(cfg);
        hl::registerBodyComponents(engine->registry());
        physics = std::make_unique<hl::PhysicsSystem>(*engine);
        paths = std::make_unique<hl::PathFinderSystem>(*engine);
        hl::GameObject* map = engine->scene().createObject("map");
        map->setLayer(1);
        tiles = map->addComponent<hl::TileGroundCollider>();
        tiles->setCells(stageRows());
        owner = engine->scene().createObject("chaser")->addComponent<hl::TileGroundCollider>();
        owner->setEnabled(false);  // any component will do as the owner
    }
    ~Stage() {
        // Both systems were built on *engine, so they go before it, and the folder goes last.
        paths.reset();
        physics.reset();
        engine.reset();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::unique_ptr<hl::Engine> engine;
    std::unique_ptr<hl::PhysicsSystem> physics;
    std::unique_ptr<hl::PathFinderSystem> paths;
    hl::TileGroundCollider* tiles = nullptr;
    hl::Component* owner = nullptr;
};

void BM_RebuildGrid200x30Tiles(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        if (!stage.paths->rebuildGrid(kArea, 0.5f)) state.SkipWithError("grid refused");
        benchmark::DoNotOptimize(stage.paths->grid());
    }
    // Counted after the loop, so this walk over the cells is not timed.
    int blocked = 0;
    const hl::PathGrid& g = *stage.paths->grid();
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) blocked += g.walkable({x, y}) ? 0 : 1;
    state.counters["cells"] = static_cast<double>(g.width() * g.height());
    state.counters["blocked"] = blocked;
    state.counters["groundBoxes"] = static_cast<double>(stage.tiles->boxCount());
}
BENCHMARK(BM_RebuildGrid200x30Tiles)->Unit(benchmark::kMillisecond);

// Request, then the frame that answers it (the frame's own cost included).
void BM_RequestAcrossStage(benchmark::State& state) {
    Stage stage;
    stage.paths->rebuildGrid(kArea, 0.5f);
    std::size_t waypoints = 0;
    // Starts as true so that a callback that never runs is reported too, not just a failed search.
    bool failed = true;
    for (auto _ : state) {
        // Both ends are cell centres: 1.25 / 0.5 = 2.5 is column 2, and 2.75 / 0.5 = 5.5 is row 5,
        // the second row above the floor's top at y = 2.
        stage.paths->request(*stage.owner, {1.25f, 2.75f}, {198.75f, 2.75f}, [&](const hl::PathResult& r) {
            failed = r.failed;
            waypoints = r.waypoints.size();
        });
        stage.engine->tick(1.0 / 60.0);
    }
    if (failed) state.SkipWithError("no path across the stage");
    state.counters["waypoints"] = static_cast<double>(waypoints);
}
BENCHMARK(BM_RequestAcrossStage)->Unit(benchmark::kMicrosecond);

// Baseline for BM_RequestAcrossStage: the same stage, grid and tick, with no path asked for.
void BM_TickWithoutRequest(benchmark::State& state) {
    Stage stage;
    stage.paths->rebuildGrid(kArea, 0.5f);
    for (auto _ : state) stage.engine->tick(1.0 / 60.0);
}
BENCHMARK(BM_TickWithoutRequest)->Unit(benchmark::kMicrosecond);

}  // namespace

