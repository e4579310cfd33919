// Loading costs of content: rasterising the whole white-chicken atlas, and
// reading and building the farm test map into a scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/body/PhysicsSystem.h"
#include "platform/body/RegisterBodyComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/level/LevelComponents.h"
#include "platform/level/MapInstance.h"
#include "platform/level/SpriteCatalog.h"
#include "platform/map/TiledMapLoader.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/view/ViewComponents.h"

namespace hl {
namespace {

const std::string kAssets = std::string(HENLOOP_SOURCE_DIR) + "/assets";

void BM_RasteriseChickenAtlas(benchmark::State& state) {
    AtlasLoadOptions options;
    options.pixelScale = static_cast<float>(state.range(0)) / 4.0f;
    std::size_t sprites = 0;
    for (auto _ : state) {
        auto atlas = SpriteAtlas::load(kAssets + "/art/chicken_white.atlas.json", options);
        sprites = atlas ? atlas->sprites().size() : 0;
        benchmark::DoNotOptimize(atlas);
    }
    state.counters["sprites"] = static_cast<double>(sprites);
    state.counters["pixelScale"] = options.pixelScale;
}
BENCHMARK(BM_RasteriseChickenAtlas)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_ReadFarmTestMap(benchmark::State& state) {
    TiledMapLoader loader(kAssets, true);
    for (auto _ : state) {
        auto result = loader.load("maps/farm_test.tmj");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ReadFarmTestMap)->Unit(benchmark::kMillisecond);

// Read, build and wake the whole map (tile renderers, merged ground, prefabs) in a fresh scene.
void BM_BuildFarmTestMapIntoScene(benchmark::State& state) {
    Log::setMinimumEchoLevel(LogLevel::Warning);
    EngineConfig cfg;
    cfg.assetsDir = kAssets;
    cfg.headless = true;
    Engine engine(cfg);
    registerViewComponents(engine.registry());
    registerBodyComponents(engine.registry());
    registerLevelComponents(engine.registry());
    PhysicsSystem physics(engine);
    SpriteCatalog::shared(kAssets);  // read once per process, as in the game
    std::size_t objects = 0;
    for (auto _ : state) {
        GameObject* o = engine.scene().createObject("Map");
        o->setActive(false);
        o->addComponent<MapInstance>()->map = "maps/farm_test.tmj";
        o->setActive(true);
        engine.tick(1.0 / 60.0);  // the ground's bodies join the world
        state.PauseTiming();
        objects = o->getComponentsInChildren<Component>(true).size();
        engine.destroy(o);
        engine.tick(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.counters["components"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildFarmTestMapIntoScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hl
