/*
 * Measures a particle effect in three growing steps: simulating, simulating and collecting draw
 * commands, and then laying these out in the null renderer as well. The benchmarks share one
 * fixture, Stage, which builds the emitters and warms them up before timing starts, so the
 * difference between two results is roughly the cost of the added step. The engine is never
 * ticked: step() drives the particle systems directly, and collect() then reads the engine's scene
 * into the draw list that render() takes.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/fx/FxComponents.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TrailRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/view/RenderSystem.h"
#include "platform/view/ViewComponents.h"

namespace hl {
namespace {

// A busy effect moment: four emitters of 500 live particles each (2,000 in
// all: 500 a second for a second, so as many are born as die every frame),
// with gravity, spread, size and colour over life, drawn headless with the
// game's sprite sizes.
struct Stage {
    Stage() : renderer(PixelSize{1920, 1080}) {
        Log::setMinimumEchoLevel(LogLevel::Error);
        EngineConfig cfg;
        cfg.assetsDir = std::string(HENLOOP_SOURCE_DIR) + "/assets";
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        registerViewComponents(engine->registry());
        registerFxComponents(engine->registry());
        view = std::make_unique<RenderSystem>(renderer);
        view->loadAssets(cfg.assetsDir);
        for (int i = 0; i < 4; ++i) {
            GameObject* o = engine->scene().createObject("Emitter " + std::to_string(i));
            // Spreads the emitters along x at -6, -2, 2 and 6.
            o->setPosition({-6.0f + 4.0f * float(i), -2.0f});
            auto* ps = o->addComponent<ParticleSystem>();
            ps->emissionRate = 500.0f;
            // A nearly fixed lifetime holds the count steady: 500 births a second, each living
            // about a second, give about 500 live particles per emitter.
            ps->startLifetime = {0.999f, 1.0f};
            ps->startSpeed = {2.0f, 5.0f};
            ps->startSize = {0.1f, 0.3f};
            ps->startRotation = {0.0f, 360.0f};
            ps->gravityModifier = 0.5f;
            ps->shapeAngle = 30.0f;
            ps->colorOverLifetimeEnd = {1, 1, 1, 0.1f};
            ps->sizeOverLifetimeEnd = 0.5f;
            ps->texture = "farm/crate";
            ps->sheetRows = 4;
            // Two emitters simulate in each space, so both cases are in the measured work.
            ps->simulationSpace = i % 2 ? SimulationSpace::World : SimulationSpace::Local;
            systems.push_back(ps);
        }
        // 90 steps of 1/60 s are 1.5 s, longer than the longest lifetime of 1 s, so particles are
        // already dying as fast as they are born.
        for (int i = 0; i < 90; ++i) step();  // warm up to the steady count
    }
    void step() {
        for (ParticleSystem* ps : systems) ps->simulate(1.0 / 60.0);
    }
    std::size_t alive() const {
        std::size_t n = 0;
        for (const ParticleSystem* ps : systems) n += ps->particleCount();
        return n;
    }

    // Members are destroyed in reverse order, so the view goes before the engine and before the
    // renderer it was built on. Keep the renderer declared above the view.
    NullRenderer renderer;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderSystem> view;
    // Borrowed from the engine's scene, which owns the components.
    std::vector<ParticleSystem*> systems;
    DrawList list;
    FrameSettings settings;
};

void BM_Simulate2000(benchmark::State& state) {
    Stage s;
    for (auto _ : state) s.step();
    state.counters["particles"] = double(s.alive());
}
BENCHMARK(BM_Simulate2000);

void BM_SimulateAndCollect2000(benchmark::State& state) {
    Stage s;
    for (auto _ : state) {
        s.step();
        s.view->collect(*s.engine, s.list, s.settings);
        // Asking for the sorted list puts the sorting inside the timed loop.
        benchmark::DoNotOptimize(s.list.sorted().data());
    }
    state.counters["particles"] = double(s.alive());
    state.counters["commands"] = double(s.list.size());
}
BENCHMARK(BM_SimulateAndCollect2000);

// Through the headless renderer too: sorting, culling and triangulating.
void BM_SimulateCollectAndLayOut2000(benchmark::State& state) {
    Stage s;
    for (auto _ : state) {
        s.step();
        s.view->collect(*s.engine, s.list, s.settings);
        benchmark::DoNotOptimize(s.renderer.render(s.list, s.settings));
    }
    state.counters["particles"] = double(s.alive());
}
BENCHMARK(BM_SimulateCollectAndLayOut2000);

}  // namespace
}  // namespace hl

BENCHMARK_MAIN();
