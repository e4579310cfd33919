// The engine core under load: per-frame hooks, live sequences, scene loads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

using namespace hl;

namespace {

// The update is one addition, so the time measured is mostly the cost of reaching 10000
// components.
class Ticker : public Component {
public:
    float value = 0.0f;
    void update() override { value += 1.0f; }
};

// The loop has no exit: each sequence suspends at co_await and counts a lap when resumed.
// Sequences started on one Waiter share its laps counter.
class Waiter : public Component {
public:
    int laps = 0;
    Task loop() {
        for (;;) {
            co_await NextFrame{};
            ++laps;
        }
    }
};

std::unique_ptr<Engine> makeEngine(const std::string& assets = "") {
    EngineConfig cfg;
    cfg.assetsDir = assets;
    auto e = std::make_unique<Engine>(cfg);
    // The scene file written in SceneLoadOf5000Objects names its component by this string, so the
    // two must agree.
    e->registry().add<Ticker>("Ticker");
    e->registry().add<Waiter>("Waiter");
    return e;
}

void FrameOf10kComponents(benchmark::State& state) {
    auto e = makeEngine();
    for (int i = 0; i < 10000; ++i) e->scene().createObject("t")->addComponent<Ticker>();
    // The first tick on the new objects is left untimed.
    e->tick(1.0 / 60.0);
    for (auto _ : state) e->tick(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(FrameOf10kComponents)->Unit(benchmark::kMicrosecond);

void FrameOf10kSequences(benchmark::State& state) {
    auto e = makeEngine();
    auto* w = e->scene().createObject("w")->addComponent<Waiter>();
    // All 10000 sequences belong to one component, so the figure shows the cost of resuming
    // sequences and not of visiting objects.
    for (int i = 0; i < 10000; ++i) w->startSequence(w->loop());
    for (auto _ : state) e->tick(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(FrameOf10kSequences)->Unit(benchmark::kMicrosecond);

void SceneLoadOf5000Objects(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("henloop-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    {
        // The enclosing block closes the stream, so the whole scene is on disk before the first
        // load.
        std::ofstream f(dir / "scenes" / "Big.json");
        f << "{\"objects\": [";
        for (int i = 0; i < 5000; ++i)
            f << (i ? "," : "") << R"({"name": "o)" << i << R"(", "position": [)" << i << R"(, 0], "components": [{"type": "Ticker"}]})";
        f << "]}";
    }
    auto e = makeEngine(dir.string());
    // "Big" is the file's name without its folder and extension. Writing the file and building the
    // engine stay outside the timed loop.
    for (auto _ : state) e->scenes().loadNow("Big");
    state.SetItemsProcessed(state.iterations() * 5000);
    std::filesystem::remove_all(dir);
}
BENCHMARK(SceneLoadOf5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
